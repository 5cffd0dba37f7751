#pragma once
// The extractor's work, apart from its window: read the zip appended to the program, its script
// and names, then extract everything under temporary names, each checked against its CRC, and
// put the files in place only when all of them are good, so that a damaged archive installs
// nothing. Folders it created are removed again after a failure.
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

class Extracao {
public:
    // Reads the program's own archive and checks its structure and script. Throws
    // ArquivoDanificado (damaged or truncated) or os::Exception (the program file cannot be read).
    explicit Extracao(const std::wstring& programa);
    ~Extracao();
    // Checks every name against the target folder; throws ArquivoDanificado for a refused one.
    void VerificaNomes();

    const Roteiro& Script() const { return roteiro_; }
    const std::wstring& Pasta() const { return pasta_; }
    bool ExisteAlgumArquivo() const;
    // Extracts and then puts in place; `progresso` is called after every entry with the count done
    // and the total. Throws ArquivoDanificado or os::Exception; then nothing is left of this run.
    void Extrai(bool substituirExistentes, const std::function<void(size_t, size_t)>& progresso);
    // Starts the script's Setup program from the extracted folder, if there is one; throws os::Exception.
    void IniciaSetup() const;

private:
    struct Item {
        const EntradaZip* entrada;
        std::wstring caminho;  // full path in the target folder
    };
    void Desfaz();

    os::HandleKernel arquivo_;
    std::unique_ptr<Fonte> fonte_;
    std::unique_ptr<LeitorZip> leitor_;
    Roteiro roteiro_;
    std::wstring pasta_;  // without a final backslash
    std::vector<Item> itens_;
    std::vector<std::wstring> temporarios_, pastasCriadas_;
};

}  // namespace empacotador
