#pragma once
// The operations the release calls, in its order. Each runs to its end on the calling thread,
// reports its items on the lower bar of the progress window (PainelRelease), and stops the release by throwing:
// after MostraErro (the silent abort os::EAbort) when it has already told the maker what went wrong,
// with os::Exception otherwise. Tests of the release put a recorder in their place.
namespace release {

class OperacoesRelease {
public:
    virtual ~OperacoesRelease() = default;
    virtual void CompilarArquivos() = 0;
    virtual void AtualizaPastaInstalador() = 0;
    virtual void AtualizaVersaoBPLCompilado() = 0;
    virtual void TestaAberturaBPLEspecifica() = 0;
    virtual void CriarArquivosFTP() = 0;
    virtual void EnviarArquivosFTP() = 0;
    virtual void CriarInstaladores() = 0;
};

}  // namespace release
