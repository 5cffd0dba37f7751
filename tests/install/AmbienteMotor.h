#pragma once
// What the engine's tests share: a package folder and a system folder with blanks in their paths,
// the wizard in place of the program's own, the stand-ins' records, and the status lines of the
// steps under which files were copied.
#include <optional>
#include <string>
#include <vector>

#include "install/Motor.h"
#include "install/PainelMotor.h"
#include "tests/comum/Pedidos.h"
#include "tests/install/AmbienteRotinas.h"

class AmbienteMotor : public AmbienteRotinas {
protected:
    AmbienteMotor();
    ~AmbienteMotor() override;

    static constexpr const wchar_t* T = L"2024_03_10_12_00";  // the run's time stamp

    // A file of the package or of the system folder, with its contents and time (folders made).
    void NoPacote(const std::wstring& relativo, const std::string& conteudo = "x", install::Minutos hora = HoraBase());
    void NoSistema(const std::wstring& relativo, const std::string& conteudo = "x", install::Minutos hora = HoraBase());
    // A stand-in of the build copied to a path (folders made).
    static void CopiaSubstituto(const std::wstring& substituto, const std::wstring& destino);
    // Points the engine's request and the wizard at another system folder.
    void UsaSistema(const std::wstring& pastaSistema);

    std::vector<Pedido> Pedidos() const;
    // The status lines of the steps that copied files (or warned about one), in order, each once: the
    // text the step set, without the copy's own lines below it.
    std::vector<std::wstring> passos;
    std::wstring Status() const { return principal.LbStatus.Caption(); }
    // The desktop shortcut an installation makes; removed before and after each test.
    static std::wstring Atalho();

    std::wstring A = pasta / L"Instalador Orvana\\Arquivos\\";
    std::wstring S = pasta / L"Norvik Sistema\\";
    std::wstring B = pasta / L"Copias\\";
    // The engine on a request of these folders and stamp; the wizard's edits (for its own run) hold
    // the same.
    install::PedidoInstalacao pedido{S, A, B, T};
    install::Motor motor{pedido};

private:
    // The wizard's own panel, which notes down the step of each copy line on its way.
    class PainelQueAnotaPassos : public install::PainelMotor {
    public:
        explicit PainelQueAnotaPassos(AmbienteMotor& ambiente) : ambiente_(ambiente) {}
        void MostraStatus(const std::wstring& sTexto) override;
        void RegistraNaoCopiado(const std::wstring& sDestino) override { anterior_.RegistraNaoCopiado(sDestino); }
        void MostraCopia(const std::wstring& sStatus, const std::wstring& sOrigem,
                         const std::wstring& sDestino) override;
        void ArquivoCopiado(const std::wstring& sOrigem, const std::wstring& sDestino,
                            unsigned long long iBytes) override {
            anterior_.ArquivoCopiado(sOrigem, sDestino, iBytes);
        }
        void ProgramaExecutado(const std::wstring& sComando, std::optional<int> iCodigo) override {
            anterior_.ProgramaExecutado(sComando, iCodigo);
        }

    private:
        void AnotaPasso(const std::wstring& sTexto);
        AmbienteMotor& ambiente_;
        install::PainelMotor& anterior_ = install::Painel();
    };
    PainelQueAnotaPassos painel_{*this};
    install::TrocaPainel trocaPainel_{painel_};
};
