// Times one upload of the update files of a release folder's FTP folder to an FTP server on
// 127.0.0.1, as the release runs it; bench-envio-ftp.sh starts the server, makes the files and
// times curl beside it. The password comes in ORVANA_SENHA_FTP, as the release reads it.
//
// Usage: bench_envio_ftp RELEASE_FOLDER PORT USER REMOTE_FOLDER   (prints the seconds)
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "bench/Bancada.h"
#include "dialogs/FmPergunta.h"
#include "dialogs/FmStatus.h"
#include "os/Excecoes.h"
#include "os/Utf8.h"
#include "publicacao/EnvioFTP.h"
#include "ui/Dialogos.h"
#include "ui/Form.h"

namespace {

// No person watches a benchmark: messages go to the standard error, in UTF-8.
class DialogosNoTerminal : public ui::ServicoDialogos {
public:
    int MostraModal(ui::Form& form) override {
        if (auto* pergunta = dynamic_cast<TfmPergunta*>(&form)) Escreve(pergunta->TextoParaCopiar());
        return ui::mrOk;
    }
    int CaixaMensagem(const std::wstring& texto, const std::wstring&, UINT) override {
        Escreve(texto);
        return IDOK;
    }
    std::optional<std::wstring> EscolhePasta(const std::wstring&, const std::wstring&) override { return std::nullopt; }

private:
    static void Escreve(const std::wstring& texto) { std::fprintf(stderr, "%s\n", os::ParaUtf8(texto).c_str()); }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "uso: bench_envio_ftp PASTA_RELEASE PORTA USUARIO PASTA_REMOTA\n");
        return 2;
    }
    DialogosNoTerminal dialogos;
    ui::TrocaDialogos troca(dialogos);
    TFmStatus status;
    FmStatus = &status;
    base::Configuracoes configuracoes;
    configuracoes.sPastaRelease = argv[1];
    configuracoes.sServidorFTP = L"127.0.0.1";
    configuracoes.iPortaFTP = std::stoi(argv[2]);
    configuracoes.sUsuarioFTP = argv[3];
    configuracoes.sPastaFTP = argv[4];
    try {
        std::printf("%.3f\n", Mede([&] { publicacao::EnviarArquivosFTP(configuracoes); }));
        return 0;
    } catch (const os::Exception&) {
        return 1;  // MostraErro has written the message
    }
}
