/*
 * Implements a data grid over a FonteGrade. A virtual report list view shows the rows and asks the
 * source for each cell's text; the source's RecNo is the current row, and the grid keeps the
 * current column. Editing places an edit box, or a drop-down when the column has options, over the
 * current cell, and confirming writes the text through SetText and refreshes the list. The inner
 * windows are subclassed, so their keys, characters and focus loss reach TrataFilho, which passes
 * keys to TrataTecla, the grid's one keyboard handler. editando_ and textoEditor_ live in the
 * object, so an edit outlasts the re-creation of the windows.
 */
#include "ui/DBGrid.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>

#include "ui/Aplicacao.h"
#include "ui/Dialogos.h"
#include "ui/Escala.h"
#include "ui/Erros.h"

namespace ui {

namespace {

// The id under which the grid's subclass procedure is put on, and taken off, each inner window.
constexpr UINT_PTR kSubclasse = 1;
constexpr int kAlturaLista = 200;  // the drop-down's open list, in layout units
// Posted to the grid's own window to hide the editors once the focus has left them.
constexpr UINT kOcultaEditores = WM_APP + 1;

std::wstring TextoDaJanela(HWND janela) {
    int tamanho = GetWindowTextLengthW(janela);
    // The buffer has room for the terminator. The text is then cut to the count GetWindowTextW
    // reports copied, which is zero on failure.
    std::wstring texto(static_cast<size_t>(tamanho) + 1, L'\0');
    texto.resize(static_cast<size_t>(GetWindowTextW(janela, texto.data(), tamanho + 1)));
    return texto;
}

}  // namespace

DBGrid::DBGrid(Container* pai) : Container(pai) {}

DBGrid::~DBGrid() { DestroiJanela(); }

void DBGrid::SetColunas(std::vector<Coluna> colunas) {
    // Editing stops first, since the column being edited may not exist afterwards.
    CancelaEdicao();
    colunas_ = std::move(colunas);
    coluna_ = 0;
    PreencheColunas();
}

void DBGrid::SetOpcoes(size_t coluna, std::vector<std::wstring> opcoes) {
    // at throws std::out_of_range for a column past the end. The drop-down loads the new options
    // the next time an editor opens.
    colunas_.at(coluna).opcoes = std::move(opcoes);
}

void DBGrid::SetDataSource(FonteGrade* fonte) {
    CancelaEdicao();
    fonte_ = fonte;
    Atualiza();
}

void DBGrid::SetColunaAtual(int coluna) {
    if (colunas_.empty()) return;
    // Example: with 3 columns, -1 becomes 0 and 5 becomes 2, so the arrows and Tab stop at the
    // edges.
    coluna_ = std::clamp(coluna, 0, static_cast<int>(colunas_.size()) - 1);
    MostraAtual();
}

void DBGrid::SetTextoEditor(const std::wstring& texto) {
    textoEditor_ = texto;
    if (HWND editor = JanelaEditor()) {
        // The flag makes TrataMensagem ignore the change notices that this SetWindowTextW raises
        // itself.
        atualizandoEditor_ = true;
        SetWindowTextW(editor, texto.c_str());
        atualizandoEditor_ = false;
    }
}

// True when the current column offers a list of values, which makes the editor the drop-down and
// not the edit box.
bool DBGrid::ComOpcoes() const { return !colunas_.empty() && !colunas_[static_cast<size_t>(coluna_)].opcoes.empty(); }

// Null when not editing. Otherwise it is the editor for the current column, which is itself null
// before the windows exist.
HWND DBGrid::JanelaEditor() const { return editando_ ? (ComOpcoes() ? opcoes_ : texto_) : nullptr; }

void DBGrid::IniciaEdicao(const std::wstring& texto) {
    if (!fonte_ || colunas_.empty()) return;
    // A source with no current row gets a new record first, so there is a row to edit.
    if (fonte_->RecNo() < 0) {
        fonte_->Insert();
        Atualiza();
    }
    // The state is kept even with no windows, and CriaJanela shows the editor when they appear.
    editando_ = true;
    textoEditor_ = texto;
    MostraEditor();
}

// The focus goes back to the list before the editor hides, or Windows would pass it elsewhere.
void DBGrid::FechaEditor() {
    HWND editor = JanelaEditor();
    // The flag drops before the early return, so closing with no windows still ends editing.
    editando_ = false;
    if (!editor) return;
    // The window has the last word on what was typed or chosen: not every change of a
    // drop-down's text is notified (Wine's, set by another program, is not).
    textoEditor_ = TextoDaJanela(editor);
    // The drop-down's open list is closed before the box hides.
    if (editor == opcoes_) SendMessageW(opcoes_, CB_SHOWDROPDOWN, FALSE, 0);
    if (lista_ && (GetFocus() == editor || IsChild(editor, GetFocus()))) ::SetFocus(lista_);
    ShowWindow(editor, SW_HIDE);
}

void DBGrid::ConfirmaEdicao() {
    if (!editando_) return;
    FechaEditor();
    // FechaEditor has just read textoEditor_ from the window, so the field gets what the editor
    // showed when it closed.
    fonte_->SetText(colunas_[static_cast<size_t>(coluna_)].campo, textoEditor_);
    Atualiza();
}

void DBGrid::CancelaEdicao() {
    if (editando_) FechaEditor();
}

void DBGrid::MoveLinha(int linha) {
    if (!fonte_ || fonte_->RecordCount() == 0) return;
    // Example: with 10 records, 11 moves to row 9 and -1 to row 0; an empty source is left alone.
    fonte_->Move(std::clamp(linha, 0, fonte_->RecordCount() - 1));
    Atualiza();
}

// Returns true when the key was used, so the subclass procedure keeps it from the window's default
// handling.
bool DBGrid::TrataTecla(UINT tecla, bool shift) {
    if (!fonte_) return false;
    if (editando_) {
        switch (tecla) {
        case VK_RETURN:
            ConfirmaEdicao();
            return true;
        case VK_ESCAPE:
            CancelaEdicao();
            return true;
        case VK_TAB:
        case VK_UP:
        case VK_DOWN:
            // In an open drop-down the arrows choose among the values offered.
            if (tecla != VK_TAB && opcoes_ && JanelaEditor() == opcoes_ &&
                SendMessageW(opcoes_, CB_GETDROPPEDSTATE, 0, 0))
                return false;
            // Tab and the vertical arrows confirm the edit, then run again as navigation keys with
            // editing over, so Down also moves to the next row.
            ConfirmaEdicao();
            if (lista_) ::SetFocus(lista_);
            return TrataTecla(tecla, shift);
        }
        // Other keys are left to the editor itself.
        return false;
    }
    const int linha = fonte_->RecNo();
    const int ultimaColuna = static_cast<int>(colunas_.size()) - 1;
    switch (tecla) {
    case VK_LEFT:
        SetColunaAtual(coluna_ - 1);
        return true;
    case VK_RIGHT:
        SetColunaAtual(coluna_ + 1);
        return true;
    case VK_UP:
        MoveLinha(linha - 1);
        return true;
    case VK_DOWN:
        MoveLinha(linha + 1);
        return true;
    case VK_HOME:
        SetColunaAtual(0);
        return true;
    case VK_END:
        SetColunaAtual(ultimaColuna);
        return true;
    case VK_TAB:
        // Tab wraps. Past the last column it goes to column 0 of the next row, Shift+Tab before
        // column 0 goes to the last column of the previous row, and at the grid's ends it only
        // clamps. Example: 3 columns, column 2 of row 4 of 10, Tab gives column 0 of row 5.
        if (!shift && coluna_ == ultimaColuna && linha + 1 < fonte_->RecordCount()) {
            // coluna_ is set directly because MoveLinha, through Atualiza and MostraAtual, brings
            // the new column into view.
            coluna_ = 0;
            MoveLinha(linha + 1);
        } else if (shift && coluna_ == 0 && linha > 0) {
            coluna_ = ultimaColuna;
            MoveLinha(linha - 1);
        } else {
            SetColunaAtual(coluna_ + (shift ? -1 : 1));
        }
        return true;
    case VK_RETURN:
    case VK_F2:
        // With no current row the editor starts empty, and IniciaEdicao then inserts a record.
        IniciaEdicao(linha >= 0 ? fonte_->Valor(linha, colunas_[static_cast<size_t>(coluna_)].campo) : L"");
        return true;
    case VK_ESCAPE:
        // Esc cancels only a record being edited in the source; otherwise the key is not used.
        if (!fonte_->EmEdicao()) return false;
        fonte_->Cancel();
        Atualiza();
        return true;
    case VK_INSERT:
        fonte_->Insert();
        coluna_ = 0;
        Atualiza();
        return true;
    case VK_DELETE:
        // Delete with no current row is used up and does nothing.
        if (linha < 0) return true;
        if (Dialogos().CaixaMensagem(L"Excluir o registro?", Aplicacao::Titulo(), MB_YESNO | MB_ICONQUESTION) ==
            IDYES) {
            fonte_->Delete();
            Atualiza();
        }
        return true;
    }
    return false;
}

// --- window ---

void DBGrid::CriaJanela() {
    // Checked here as well as in Controle::CriaJanela, so the inner windows are made only once.
    if (janela_) return;
    Controle::CriaJanela();
    if (!janela_) return;
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    HINSTANCE instancia = GetModuleHandleW(nullptr);
    // With LVS_OWNERDATA the list holds no text: it asks for each visible cell through
    // LVN_GETDISPINFOW, which TrataAviso answers.
    lista_ = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL, 0, 0, 0, 0,
        janela_, nullptr, instancia, nullptr);
    // Both editors start hidden, without WS_VISIBLE, and are moved over a cell when editing
    // begins.
    texto_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 0, janela_, nullptr,
                             instancia, nullptr);
    opcoes_ = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 0, 0, 0,
                              janela_, nullptr, instancia, nullptr);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // The drop-down's inner text box is subclassed too, since that box, not the combo box, holds
    // the focus while the user types.
    if (opcoes_ && GetComboBoxInfo(opcoes_, &info)) textoOpcoes_ = info.hwndItem;
    for (HWND filho : {lista_, texto_, opcoes_, textoOpcoes_}) {
        if (!filho) continue;
        // Each inner window takes the font that the grid's own window was given.
        SendMessageW(filho, WM_SETFONT, SendMessageW(janela_, WM_GETFONT, 0, 0), FALSE);
        // The subclass data is this object, which ProcedimentoFilho reads back.
        SetWindowSubclass(filho, ProcedimentoFilho, kSubclasse, reinterpret_cast<DWORD_PTR>(this));
    }
    if (lista_) SendMessageW(lista_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    AjustaLista();
    PreencheColunas();
    Atualiza();
    if (editando_) MostraEditor();
}

void DBGrid::DestroiJanela() {
    // Subclasses come off before the windows go, so no message reaches TrataFilho while they are
    // destroyed.
    for (HWND filho : {lista_, texto_, opcoes_, textoOpcoes_})
        if (filho) RemoveWindowSubclass(filho, ProcedimentoFilho, kSubclasse);
    lista_ = texto_ = opcoes_ = textoOpcoes_ = nullptr;  // children of our window: they go with it
    Container::DestroiJanela();
}

void DBGrid::SetBounds(int left, int top, int width, int height) {
    Container::SetBounds(left, top, width, height);
    // The list follows the new size, and an open editor moves to where its cell now is.
    AjustaLista();
    if (editando_) MostraEditor();
}

// The list fills our window, whose size in the screen's pixels the window itself knows best.
void DBGrid::AjustaLista() const {
    if (!lista_) return;
    RECT area;
    GetClientRect(janela_, &area);
    SetWindowPos(lista_, nullptr, 0, 0, area.right, area.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

void DBGrid::PreencheColunas() {
    if (!lista_) return;
    // Deleting column 0 until the call fails clears any earlier columns.
    while (SendMessageW(lista_, LVM_DELETECOLUMN, 0, 0)) {
    }
    HWND cabecalho = reinterpret_cast<HWND>(SendMessageW(lista_, LVM_GETHEADER, 0, 0));
    for (size_t i = 0; i < colunas_.size(); ++i) {
        Coluna& coluna = colunas_[i];
        LVCOLUMNW definicao{};
        definicao.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        definicao.fmt = coluna.celulasCentradas ? LVCFMT_CENTER : LVCFMT_LEFT;
        // Widths are kept in layout units and turned into the screen's pixels here.
        definicao.cx = ParaPixels(coluna.largura);
        definicao.pszText = coluna.titulo.data();
        SendMessageW(lista_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&definicao));
        // The title's alignment may differ from the cells'.
        HDITEMW titulo{};
        titulo.mask = HDI_FORMAT;
        if (cabecalho && SendMessageW(cabecalho, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&titulo))) {
            // Only the justification bits are replaced; the rest of the header format is kept.
            titulo.fmt = (titulo.fmt & ~HDF_JUSTIFYMASK) | (coluna.tituloCentrado ? HDF_CENTER : HDF_LEFT);
            SendMessageW(cabecalho, HDM_SETITEMW, i, reinterpret_cast<LPARAM>(&titulo));
        }
    }
}

void DBGrid::Atualiza() {
    if (!lista_) return;
    const int linhas = fonte_ ? fonte_->RecordCount() : 0;
    // LVSICF_NOSCROLL keeps the scroll position while the count changes.
    SendMessageW(lista_, LVM_SETITEMCOUNT, static_cast<WPARAM>(linhas), LVSICF_NOSCROLL);
    // Every row is repainted, since any cell's text may have changed in the source.
    InvalidateRect(lista_, nullptr, FALSE);
    MostraAtual();
}

// The current row in view and focused, the current column scrolled into view.
void DBGrid::MostraAtual() {
    if (!lista_ || !fonte_ || fonte_->RecNo() < 0) return;
    const int linha = fonte_->RecNo();
    LVITEMW estado{};
    estado.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    estado.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageW(lista_, LVM_SETITEMSTATE, static_cast<WPARAM>(linha), reinterpret_cast<LPARAM>(&estado));
    SendMessageW(lista_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(linha), FALSE);
    // LVM_GETSUBITEMRECT takes the kind of rectangle in left and the subitem in top.
    RECT celula{LVIR_BOUNDS, coluna_, 0, 0};
    RECT area;
    GetClientRect(lista_, &area);
    if (SendMessageW(lista_, LVM_GETSUBITEMRECT, static_cast<WPARAM>(linha), reinterpret_cast<LPARAM>(&celula))) {
        int deslocamento = 0;
        // A cell past the right edge scrolls by its overhang, but never more than its own left, so
        // its start stays in view; a cell cut off on the left scrolls back by its negative left.
        // Example: a cell at 300..500 in a 400-pixel client scrolls 100, and one at -50..100
        // scrolls -50.
        if (celula.right > area.right) deslocamento = std::min(celula.right - area.right, celula.left);
        if (celula.left < 0) deslocamento = celula.left;
        if (deslocamento) SendMessageW(lista_, LVM_SCROLL, static_cast<WPARAM>(deslocamento), 0);
    }
    InvalidateRect(lista_, nullptr, FALSE);
}

void DBGrid::MostraEditor() {
    HWND editor = JanelaEditor();
    if (!editor || !lista_ || fonte_->RecNo() < 0) return;
    MostraAtual();
    // Column 0 uses the label rectangle, since the bounds of subitem 0 cover the whole row.
    RECT celula{coluna_ == 0 ? LVIR_LABEL : LVIR_BOUNDS, coluna_, 0, 0};
    SendMessageW(lista_, LVM_GETSUBITEMRECT, static_cast<WPARAM>(fonte_->RecNo()), reinterpret_cast<LPARAM>(&celula));
    // The rectangle moves from list coordinates to the grid's window, whose children the editors
    // are.
    MapWindowPoints(lista_, janela_, reinterpret_cast<POINT*>(&celula), 2);
    const int altura = celula.bottom - celula.top;
    if (editor == opcoes_) {
        // Options are loaded anew each time, as the current column may have changed.
        SendMessageW(opcoes_, CB_RESETCONTENT, 0, 0);
        for (const auto& opcao : colunas_[static_cast<size_t>(coluna_)].opcoes)
            SendMessageW(opcoes_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(opcao.c_str()));
        // A drop-down's given height sets its open list. Its box is placed 2 pixels above the
        // cell's top.
        SetWindowPos(opcoes_, HWND_TOP, celula.left, celula.top - 2, celula.right - celula.left,
                     ParaPixels(kAlturaLista), SWP_SHOWWINDOW);
    } else {
        // The edit box is one pixel taller than the cell.
        SetWindowPos(texto_, HWND_TOP, celula.left, celula.top, celula.right - celula.left, altura + 1, SWP_SHOWWINDOW);
    }
    SetTextoEditor(textoEditor_);
    // In a drop-down the focus and the selection go to its text box.
    HWND foco = editor == opcoes_ && textoOpcoes_ ? textoOpcoes_ : editor;
    ::SetFocus(foco);
    // The whole text is selected, so typing replaces it.
    SendMessageW(foco, EM_SETSEL, 0, -1);
}

bool DBGrid::TrataMensagem(UINT mensagem, WPARAM w, LPARAM l, LRESULT& resultado) {
    if (mensagem == WM_NOTIFY) return TrataAviso(*reinterpret_cast<const NMHDR*>(l), resultado);
    if (mensagem == kOcultaEditores) {
        // The editors hide only if no new edit began between the post and now.
        if (!editando_)
            for (HWND editor : {texto_, opcoes_}) ShowWindow(editor, SW_HIDE);
        return true;
    }
    // Notices are ignored while SetTextoEditor writes and whenever no edit is open.
    if (mensagem != WM_COMMAND || atualizandoEditor_ || !editando_) return false;
    HWND origem = reinterpret_cast<HWND>(l);
    const WORD aviso = HIWORD(w);
    // textoEditor_ follows each change typed in the edit box.
    if (origem == texto_ && aviso == EN_CHANGE) textoEditor_ = TextoDaJanela(texto_);
    if (origem == opcoes_ && aviso == CBN_EDITCHANGE) textoEditor_ = TextoDaJanela(opcoes_);
    if (origem == opcoes_ && aviso == CBN_SELCHANGE) {
        // The drop-down's text box takes the chosen value only after this notice.
        const auto indice = SendMessageW(opcoes_, CB_GETCURSEL, 0, 0);
        const auto tamanho = indice >= 0 ? SendMessageW(opcoes_, CB_GETLBTEXTLEN, static_cast<WPARAM>(indice), 0) : -1;
        if (tamanho >= 0) {
            std::wstring escolhido(static_cast<size_t>(tamanho) + 1, L'\0');
            SendMessageW(opcoes_, CB_GETLBTEXT, static_cast<WPARAM>(indice),
                         reinterpret_cast<LPARAM>(escolhido.data()));
            escolhido.resize(static_cast<size_t>(tamanho));
            textoEditor_ = escolhido;
        }
    }
    resultado = 0;
    // Notices from other windows go on to default handling.
    return origem == texto_ || origem == opcoes_;
}

bool DBGrid::TrataAviso(const NMHDR& aviso, LRESULT& resultado) {
    if (aviso.hwndFrom != lista_ || !fonte_) return false;
    switch (aviso.code) {
    case LVN_GETDISPINFOW: {
        auto& item = reinterpret_cast<const NMLVDISPINFOW&>(aviso).item;
        // Rows and columns past the source are left blank, and the text is cut to the list's
        // buffer.
        if ((item.mask & LVIF_TEXT) && item.iItem < fonte_->RecordCount() &&
            item.iSubItem < static_cast<int>(colunas_.size())) {
            const std::wstring valor = fonte_->Valor(item.iItem, colunas_[static_cast<size_t>(item.iSubItem)].campo);
            lstrcpynW(item.pszText, valor.c_str(), item.cchTextMax);
        }
        resultado = 0;
        return true;
    }
    case NM_CLICK:
    case NM_DBLCLK: {
        const auto& clique = reinterpret_cast<const NMITEMACTIVATE&>(aviso);
        // A click ends any open edit first, keeping what was typed.
        ConfirmaEdicao();
        if (clique.iItem >= 0) {
            // The clicked column becomes current, clamped for a click past the last column. It is
            // set before MoveLinha so the move brings it into view.
            coluna_ = std::clamp(clique.iSubItem, 0, std::max(0, static_cast<int>(colunas_.size()) - 1));
            MoveLinha(clique.iItem);
            // A double click starts editing as F2 does.
            if (aviso.code == NM_DBLCLK) TrataTecla(VK_F2, false);
        }
        resultado = 0;
        return true;
    }
    case NM_CUSTOMDRAW: {
        // The current cell stands out from the current row.
        auto& desenho = *reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&aviso));
        switch (desenho.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            resultado = CDRF_NOTIFYITEMDRAW;
            return true;
        case CDDS_ITEMPREPAINT:
            // Clearing the selected and focus flags stops the list's own highlight of the whole
            // row, so only the colours chosen below show.
            desenho.nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED | CDIS_FOCUS);
            resultado = CDRF_NOTIFYSUBITEMDRAW;
            return true;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
            // The current cell takes the system highlight, the rest of the current row a fixed
            // colour, and other rows the window colour.
            const bool linhaAtual = static_cast<int>(desenho.nmcd.dwItemSpec) == fonte_->RecNo();
            const bool celulaAtual = linhaAtual && desenho.iSubItem == coluna_;
            desenho.clrText = GetSysColor(celulaAtual ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
            desenho.clrTextBk = celulaAtual  ? GetSysColor(COLOR_HIGHLIGHT)
                                : linhaAtual ? RGB(232, 240, 255)
                                             : GetSysColor(COLOR_WINDOW);
            // CDRF_NEWFONT makes the list use the colours set here.
            resultado = CDRF_NEWFONT;
            return true;
        }
        }
        resultado = CDRF_DODEFAULT;
        return true;
    }
    }
    return false;
}

bool DBGrid::TrataFilho(HWND janela, UINT mensagem, WPARAM w, LPARAM, LRESULT& resultado) {
    // Any window but the list is one of the editors.
    const bool editor = janela != lista_;
    switch (mensagem) {
    case WM_GETDLGCODE:
        // Tab, Enter, Esc and the arrows belong to the grid, not to the dialog navigation.
        resultado = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
        return true;
    case WM_KEYDOWN:
        // In an editor only these keys go to the grid; the rest edit the text.
        if (editor && w != VK_RETURN && w != VK_ESCAPE && w != VK_TAB && w != VK_UP && w != VK_DOWN) return false;
        // While an edit is open, keys that reach the list are left to it.
        if (!editor && editando_) return false;
        // Shift is read from the key state at the time of the message.
        if (!TrataTecla(static_cast<UINT>(w), GetKeyState(VK_SHIFT) < 0)) return false;
        resultado = 0;
        return true;
    case WM_CHAR:
        if (w == L'\r' || w == L'\x1b' || w == L'\t') {
            resultado = 0;  // already handled as keys; no beep
            return true;
        }
        // A printable character typed on the list starts editing with that character as the text.
        if (!editor && w >= L' ') {
            IniciaEdicao(std::wstring(1, static_cast<wchar_t>(w)));
            // The caret goes after the typed character instead of selecting it, so the next keys
            // add to it.
            if (HWND foco = GetFocus()) SendMessageW(foco, EM_SETSEL, 1, 1);
            resultado = 0;
            return true;
        }
        return false;
    case WM_KILLFOCUS: {
        // Leaving the editor for another control keeps what was typed, as the grid's own keys do.
        // The editor hides once the focus has moved, not while it moves.
        HWND destino = reinterpret_cast<HWND>(w);
        // Moving between the editors' own windows is not leaving.
        if (editor && editando_ && destino != texto_ && destino != opcoes_ && destino != textoOpcoes_) {
            textoEditor_ = TextoDaJanela(JanelaEditor());
            editando_ = false;
            PostMessageW(janela_, kOcultaEditores, 0, 0);
            fonte_->SetText(colunas_[static_cast<size_t>(coluna_)].campo, textoEditor_);
            Atualiza();
        }
        // Returning false lets the window still handle WM_KILLFOCUS itself.
        return false;
    }
    }
    return false;
}

LRESULT CALLBACK DBGrid::ProcedimentoFilho(HWND janela, UINT mensagem, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR dados) {
    auto* grade = reinterpret_cast<DBGrid*>(dados);
    // No exception may cross into Windows: report it where the message came from.
    try {
        LRESULT resultado = 0;
        if (grade->TrataFilho(janela, mensagem, w, l, resultado)) return resultado;
    } catch (...) {
        ReportaExcecaoNoLacoDeMensagens(std::current_exception());
        return 0;
    }
    // Messages that TrataFilho does not use go on to the window's own procedure.
    return DefSubclassProc(janela, mensagem, w, l);
}

}  // namespace ui
