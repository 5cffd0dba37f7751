#pragma once
// The zip format as this archiver writes and its extractor reads it: deflate (or stored for empty
// files and folders), names in UTF-8 with general-purpose flag bit 11, the Windows modification
// time in the NTFS extra field besides the DOS one, and the archive's comment as the extractor's
// script. No zip64: an archive, or a file in it, stops at 4 GB, and an archive at 65,535 entries.
// Offsets count from the start of the whole file, so the zip may follow the extractor program.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "os/Excecoes.h"

namespace empacotador {

// Where the archive goes: bytes appended at the end, and patches of bytes already written.
class Saida {
public:
    virtual ~Saida() = default;
    virtual void Grava(const void* dados, size_t tamanho) = 0;
    virtual void GravaEm(uint64_t posicao, const void* dados, size_t tamanho) = 0;
};

// A file being packed, read from the start to its end.
class Origem {
public:
    virtual ~Origem() = default;
    // Bytes read; 0 at the end.
    virtual size_t Le(void* destino, size_t tamanho) = 0;
};

// The archive being read, at any position.
class Fonte {
public:
    virtual ~Fonte() = default;
    virtual uint64_t Tamanho() const = 0;
    // Reads exactly `tamanho` bytes; throws when it cannot.
    virtual void LeEm(uint64_t posicao, void* destino, size_t tamanho) = 0;
};

// Where an extracted file's bytes go, in order.
class Destino {
public:
    virtual ~Destino() = default;
    virtual void Grava(const void* dados, size_t tamanho) = 0;
};

// A damaged or truncated archive, or one this extractor cannot read: the message says what.
class ArquivoDanificado : public os::Exception {
public:
    using os::Exception::Exception;
};

struct Hora {
    uint64_t fileTime = 0;              // Windows FILETIME (UTC); 0 when unknown
    uint16_t dosHora = 0, dosData = 0;  // local time, as every zip tool reads it
};

class GravadorZip {
public:
    // `inicio`: where the zip starts in the file (the extractor's size, 0 for a plain zip).
    GravadorZip(Saida& saida, uint64_t inicio, int nivel = 6);
    ~GravadorZip();
    GravadorZip(const GravadorZip&) = delete;
    GravadorZip& operator=(const GravadorZip&) = delete;

    // `nome`: relative, parts separated by "/" (a folder's without the final "/").
    void AdicionaPasta(const std::wstring& nome, const Hora& hora, uint32_t atributos);
    void AdicionaArquivo(const std::wstring& nome, const Hora& hora, uint32_t atributos, Origem& origem);
    // Writes the central directory and the end record with `comentario` (at most 65,535 bytes).
    void Finaliza(const std::string& comentario);

private:
    struct Registro;
    void Adiciona(Registro registro, Origem* origem);
    uint64_t Posicao() const { return inicio_ + gravados_; }
    void Grava(const std::string& bytes);

    Saida& saida_;
    uint64_t inicio_;
    uint64_t gravados_ = 0;
    std::vector<Registro> registros_;
    struct Compressor;
    std::unique_ptr<Compressor> compressor_;
};

struct EntradaZip {
    std::string nome;  // as stored (UTF-8 when flag bit 11 is set)
    bool utf8 = false;
    uint16_t metodo = 0;
    uint32_t crc = 0;
    uint32_t tamanhoCompactado = 0, tamanho = 0;
    uint32_t atributos = 0;  // the DOS attributes (0x10 folder)
    Hora hora;
    uint64_t inicioDados = 0;  // in the file, past the local header

    bool Pasta() const { return !nome.empty() && (nome.back() == '/' || nome.back() == '\\'); }
};

class LeitorZip {
public:
    // Reads and checks the structure: end record, central directory, every local header (its name
    // the central one's), that every entry's data lies inside the file and that no two entries
    // share bytes. Throws ArquivoDanificado.
    explicit LeitorZip(Fonte& fonte);
    const std::vector<EntradaZip>& Entradas() const { return entradas_; }
    const std::string& Comentario() const { return comentario_; }
    // The file is a program that carries a certificate table (an Authenticode signature) after the
    // zip; the table is not read, only skipped.
    bool Assinado() const { return assinado_; }
    // Inflates one entry into `destino`, checking its size and CRC at the end; throws
    // ArquivoDanificado (the bytes already given to `destino` are then not to be trusted).
    void Extrai(const EntradaZip& entrada, Destino& destino);

private:
    Fonte& fonte_;
    std::vector<EntradaZip> entradas_;
    std::string comentario_;
    bool assinado_ = false;
    std::vector<unsigned char> entrada_, saida_;  // buffers reused by every entry
};

}  // namespace empacotador
