#pragma once
// The extractor's work, apart from its window: read the zip appended to the program, its script
// and names, and refuse before writing anything what cannot be installed whole (a refused or
// repeated name, a Setup= outside the package, a target in the way, too little free space). Then
// extract everything under new temporary names, each checked against its CRC, and put the files in
// place only when all of them are good: an old file is moved aside first and put back if any later
// step fails, so a failed run leaves the target as it was.
//
// With Setup= (an installer, run elevated) the target folder is made fresh: one that exists is
// moved aside whole (Path.1, Path.2, ...), and the new one gets, as it is created, a protected ACL
// that lets only Administrators and SYSTEM write, so nothing the elevated Setup program loads or
// starts from it can be swapped by an ordinary user. Without Setup= (the update files, run as the
// user into a shared tree) files are merged into the target as Overwrite= says.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "empacotador/Roteiro.h"
#include "empacotador/Zip.h"
#include "os/Handle.h"

namespace empacotador {

// Exit codes of the extractor.
enum CodigoExtrator : int { kExtraido = 0, kCancelado = 1, kDanificado = 2, kFalhaGravacao = 3 };

// How Setup= is started: first plainly, then, when Windows answers that the program requires
// elevation (740, its manifest asks for it and we are not elevated), through the shell, which asks
// for it. Both answer 0 or the Windows error; tests replace them (Wine does not enforce elevation).
class Lancador {
public:
    virtual ~Lancador() = default;
    virtual DWORD Inicia(const std::wstring& programa, const std::wstring& pasta) const;
    virtual DWORD IniciaPeloShell(const std::wstring& programa, const std::wstring& pasta) const;
};

class Extracao {
public:
    // Reads the program's own archive and checks its structure and script. Throws
    // ArquivoDanificado (damaged or truncated) or os::Exception (the program file cannot be read).
    explicit Extracao(const std::wstring& programa);
    ~Extracao();
    // Checks the program's own Authenticode signature, on the bytes it extracts from. A program
    // without a certificate table (older installers) passes as it is; one with a table must be
    // intact: a changed byte, a damaged or unreadable signature, a certificate revoked or expired
    // throw ArquivoDanificado. An intact signature whose root this computer does not trust passes:
    // whether to trust its maker is for Windows to ask, and removing the signature would make the
    // same program acceptable anyway.
    void VerificaAssinatura() const;
    // Checks every name against the target folder and against the others, and that Setup= is a file
    // of the package; throws ArquivoDanificado.
    void VerificaNomes();

    const Roteiro& Script() const { return roteiro_; }
    const std::wstring& Pasta() const { return pasta_; }
    // True when the target folder is made fresh (the script has Setup=).
    bool PastaNova() const { return !roteiro_.Setup.empty(); }
    // Whether a file of the package already exists in the target (never, for a fresh folder).
    bool ExisteAlgumArquivo() const;
    // Checks the target, extracts and puts in place; `progresso` is called after every entry with
    // the count done and the total. Throws ArquivoDanificado or os::Exception; then the target is as
    // it was before.
    void Extrai(bool substituirExistentes, const std::function<void(size_t, size_t)>& progresso);
    // Starts the script's Setup program from the extracted folder, if there is one; throws os::Exception.
    void IniciaSetup(const Lancador& lancador) const;

private:
    struct Item {
        const EntradaZip* entrada;
        std::wstring caminho;  // full path in the target folder
    };
    struct Colocado {
        std::wstring final, afastado;  // afastado: the old file's name aside, empty when there was none
    };
    bool Grava(const Item& item, bool substituirExistentes) const;
    void VerificaDestino(bool substituirExistentes) const;
    void PreparaPastaNova();
    void Coloca(const std::vector<std::pair<std::wstring, std::wstring>>& prontos);
    void Desfaz();

    std::wstring programa_;
    os::HandleKernel arquivo_;
    std::unique_ptr<Fonte> fonte_;
    std::unique_ptr<LeitorZip> leitor_;
    Roteiro roteiro_;
    std::wstring pasta_;  // without a final backslash
    std::vector<Item> itens_;
    std::vector<std::wstring> temporarios_, pastasCriadas_;
    std::vector<Colocado> colocados_;
    std::wstring pastaAntiga_;  // where the old target folder was moved, in a fresh-folder run
};

}  // namespace empacotador
