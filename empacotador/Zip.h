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

// Writes the entries in the order they are added. Files are deflated on worker threads, each with
// its own zlib state, several files at once; their compressed bytes wait in memory until every entry
// before them is in the archive, then go out in order, so the archive's bytes do not depend on the
// number of threads. Memory is bounded: at most kEmVoo entries wait (their files open), and the
// bytes waiting for their turn stay under `limiteEmEspera` plus one block (1 MB) per thread; a
// thread whose file would pass that waits until its entry is the one being written. Each thread
// holds 2 MB of buffers and zlib's state (about 256 KB).
class GravadorZip {
public:
    static constexpr size_t kEmVoo = 8;
    static constexpr size_t kLimiteEmEspera = 64 << 20;

    // `inicio`: where the zip starts in the file (the extractor's size, 0 for a plain zip).
    // `linhas`: files deflated at once (at least 1).
    GravadorZip(Saida& saida, uint64_t inicio, unsigned linhas = 1, size_t limiteEmEspera = kLimiteEmEspera);
    // Stops the threads; entries not yet written are dropped.
    ~GravadorZip();
    GravadorZip(const GravadorZip&) = delete;
    GravadorZip& operator=(const GravadorZip&) = delete;

    // `nome`: relative, parts separated by "/" (a folder's without the final "/").
    // A failure of an earlier file (its reading, its size) is thrown by whichever of these three
    // calls writes that file's entry; the entries after it are then never written.
    void AdicionaPasta(const std::wstring& nome, const Hora& hora, uint32_t atributos);
    // `origem` is read to its end on a worker thread.
    void AdicionaArquivo(const std::wstring& nome, const Hora& hora, uint32_t atributos, std::unique_ptr<Origem> origem);
    // Writes the entries still waiting, then the central directory and the end record with
    // `comentario` (at most 65,535 bytes).
    void Finaliza(const std::string& comentario);

private:
    struct Registro;
    struct Entrada;
    struct Oficina;
    void Adiciona(Registro registro, std::unique_ptr<Origem> origem);
    void Escoa(size_t restantes);
    void GravaCabecalho(Registro& registro, bool completo);
    uint64_t Posicao() const { return inicio_ + gravados_; }
    void Grava(const std::string& bytes);

    Saida& saida_;
    uint64_t inicio_;
    uint64_t gravados_ = 0;
    size_t adicionadas_ = 0;
    std::vector<Registro> registros_;  // the entries written, in order
    // The front entry's local header is written, with its CRC and sizes or with zeros to patch.
    bool cabecalhoGravado_ = false, cabecalhoCompleto_ = false;
    std::unique_ptr<Oficina> oficina_;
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
