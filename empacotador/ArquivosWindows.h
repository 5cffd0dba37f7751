#pragma once
// The zip's sources and sinks over Windows files, with large buffers: packing and extracting
// hundreds of megabytes goes through here.
#include <windows.h>
#include <string>
#include <vector>

#include "empacotador/Zip.h"
#include "os/Handle.h"

namespace empacotador {

// Opens for reading; throws os::EOSError.
os::HandleKernel AbreParaLer(const std::wstring& caminho);
// Creates or truncates; throws os::EOSError.
os::HandleKernel CriaParaGravar(const std::wstring& caminho);
// Creates a new file beside `final`, named after it with a random part and `sufixo`, never opening
// one that exists (nor a link planted under the name); its name goes to `nome`. Throws os::EOSError.
os::HandleKernel CriaTemporarioAoLado(const std::wstring& final, const std::wstring& sufixo, std::wstring& nome);
// Renames the file or folder to a new name beside it with a random part; returns that name.
// Throws os::EOSError.
std::wstring AfastaAoLado(const std::wstring& caminho);
// Creates the folder with a protected ACL, inherited by all it will hold: full control for
// Administrators and SYSTEM, read and execute for Users. Throws os::EOSError (also when it exists).
void CriaPastaProtegida(const std::wstring& pasta);
std::string LeArquivoInteiro(const std::wstring& caminho);
// The full path Windows resolves the name to (dots, blanks, the current folder); throws os::EOSError.
std::wstring CaminhoCompleto(const std::wstring& caminho);
// Creates the folder and any missing ones above it, adding each one it made to `criadas`
// (outermost first). Throws os::EOSError.
void CriaPastas(const std::wstring& pasta, std::vector<std::wstring>& criadas);

// Appends through a buffer; GravaEm reaches back into the buffer or the file.
class SaidaArquivo : public Saida {
public:
    SaidaArquivo(HANDLE arquivo, std::wstring nome);
    void Grava(const void* dados, size_t tamanho) override;
    void GravaEm(uint64_t posicao, const void* dados, size_t tamanho) override;
    void Descarrega();

private:
    void GravaDireto(const void* dados, size_t tamanho);
    HANDLE arquivo_;
    std::wstring nome_;
    std::vector<char> buffer_;
    uint64_t inicioBuffer_;
};

// Owns the file: the archive's writer keeps it open until its turn to be deflated.
class OrigemArquivo : public Origem {
public:
    OrigemArquivo(os::HandleKernel arquivo, std::wstring nome) : arquivo_(std::move(arquivo)), nome_(std::move(nome)) {}
    size_t Le(void* destino, size_t tamanho) override;

private:
    os::HandleKernel arquivo_;
    std::wstring nome_;
};

class FonteArquivo : public Fonte {
public:
    FonteArquivo(HANDLE arquivo, std::wstring nome);
    uint64_t Tamanho() const override { return tamanho_; }
    void LeEm(uint64_t posicao, void* destino, size_t tamanho) override;

private:
    HANDLE arquivo_;
    std::wstring nome_;
    uint64_t tamanho_;
};

class DestinoArquivo : public Destino {
public:
    DestinoArquivo(HANDLE arquivo, std::wstring nome) : arquivo_(arquivo), nome_(std::move(nome)) {}
    void Grava(const void* dados, size_t tamanho) override;

private:
    HANDLE arquivo_;
    std::wstring nome_;
};

}  // namespace empacotador
