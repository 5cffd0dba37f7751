#pragma once
// An editable grid over a FonteGrade: one row per record, one column per field shown, a current
// cell, and in-place editing with a text box or, for a column that offers values, a drop-down
// that offers them without restricting what is typed. Keyboard as people expect from a data grid:
// arrows and Tab move the current cell; Enter or F2 (or typing) opens the editor, Enter confirms
// it and Esc drops it; Esc outside the editor cancels the row's unposted changes; Insert adds a
// row; Delete removes the current row after a question.
//
// The state (columns, current column, the editor and its text) lives here and the data in the
// source; the window (our container with the system's list view in report mode, drawn from the
// source on demand, and the editors) only mirrors them, and its keys come to TrataTecla.
#include <string>
#include <vector>

#include "ui/Container.h"
#include "ui/FonteGrade.h"

namespace ui {

class DBGrid : public Container {
public:
    struct Coluna {
        int campo = 0;  // field of the source
        std::wstring titulo;
        int largura = 64;
        bool celulasCentradas = false;
        bool tituloCentrado = false;
        std::vector<std::wstring> opcoes;  // offered in a drop-down while editing
    };

    explicit DBGrid(Container* pai);
    ~DBGrid() override;

    void SetColunas(std::vector<Coluna> colunas);
    const std::vector<Coluna>& Colunas() const { return colunas_; }
    void SetOpcoes(size_t coluna, std::vector<std::wstring> opcoes);

    // Not owned; must outlive the grid or be replaced first.
    void SetDataSource(FonteGrade* fonte);
    // Shows the source again after it changed outside the grid.
    void Atualiza();

    int ColunaAtual() const { return coluna_; }
    void SetColunaAtual(int coluna);
    bool Editando() const { return editando_; }
    const std::wstring& TextoEditor() const { return textoEditor_; }
    void SetTextoEditor(const std::wstring& texto);

    // Opens the editor on the current cell (adding a row when there is none).
    void IniciaEdicao(const std::wstring& texto);
    // Stores the editor's text into the current cell through the source's SetText.
    void ConfirmaEdicao();
    void CancelaEdicao();
    // A key of the grid or of its editor; true when the grid used it.
    bool TrataTecla(UINT tecla, bool shift);

    HWND JanelaLista() const { return lista_; }
    // The editor that is open: the text box or the drop-down; null when none is.
    HWND JanelaEditor() const;

    void SetBounds(int left, int top, int width, int height) override;
    void CriaJanela() override;
    void DestroiJanela() override;

protected:
    bool TrataMensagem(UINT mensagem, WPARAM w, LPARAM l, LRESULT& resultado) override;

private:
    static LRESULT CALLBACK ProcedimentoFilho(HWND janela, UINT mensagem, WPARAM w, LPARAM l, UINT_PTR id,
                                              DWORD_PTR dados);
    bool TrataFilho(HWND janela, UINT mensagem, WPARAM w, LPARAM l, LRESULT& resultado);
    bool TrataAviso(const NMHDR& aviso, LRESULT& resultado);
    bool ComOpcoes() const;
    void MoveLinha(int linha);
    void FechaEditor();
    void PreencheColunas();
    void MostraEditor();
    void MostraAtual();
    void AjustaLista() const;

    std::vector<Coluna> colunas_;
    FonteGrade* fonte_ = nullptr;
    int coluna_ = 0;
    bool editando_ = false;
    std::wstring textoEditor_;
    bool atualizandoEditor_ = false;  // the editor's text is being set by us, not typed

    // Children of our window, destroyed with it.
    HWND lista_ = nullptr;
    HWND texto_ = nullptr;
    HWND opcoes_ = nullptr;
    HWND textoOpcoes_ = nullptr;  // the drop-down's own text box
};

}  // namespace ui
