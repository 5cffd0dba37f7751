#include "empacotador/Zip.h"

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "os/Excecoes.h"
#include "os/Utf8.h"

namespace empacotador {

namespace {

constexpr uint32_t kAssinaturaLocal = 0x04034b50;
constexpr uint32_t kAssinaturaCentral = 0x02014b50;
constexpr uint32_t kAssinaturaFim = 0x06054b50;
constexpr uint16_t kFlagUtf8 = 0x0800;
constexpr uint16_t kDeflate = 8, kGuardado = 0;
constexpr size_t kLocal = 30, kCentral = 46, kFim = 22;
constexpr size_t kPosicaoCampos = 14;  // of the CRC and sizes in the local header
constexpr size_t kBloco = 1 << 20;  // large reads and writes: the speed of packing depends on it
constexpr uint64_t kLimite32 = 0xFFFFFFFFull;

void Poe16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Poe32(std::string& s, uint32_t v) {
    Poe16(s, v & 0xFFFF);
    Poe16(s, v >> 16);
}
void Poe64(std::string& s, uint64_t v) {
    Poe32(s, static_cast<uint32_t>(v));
    Poe32(s, static_cast<uint32_t>(v >> 32));
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const unsigned char* p) { return Le16(p) | static_cast<uint32_t>(Le16(p + 2)) << 16; }
uint64_t Le64(const unsigned char* p) { return Le32(p) | static_cast<uint64_t>(Le32(p + 4)) << 32; }

// Where a signed program's certificate table starts (Authenticode appends it at the very end of the
// file, after our zip); 0 when the file carries none. Its place is the PE header's security
// directory, whose "address", unlike every other directory's, is an offset in the file. Everything
// here is read as untrusted: a file that is no PE program has no table, and a table that does not
// end the file exactly is damage, since then the zip's end cannot be told.
uint64_t InicioTabelaCertificados(Fonte& fonte, uint64_t tamanho) {
    constexpr size_t kCabecalhoDos = 64, kPosicaoPE = 0x3C;
    constexpr size_t kAssinaturaECabecalho = 4 + 20;  // "PE\0\0" and the file header
    constexpr uint32_t kAssinaturaPE = 0x00004550;
    constexpr uint32_t kDiretorioSeguranca = 4;  // IMAGE_DIRECTORY_ENTRY_SECURITY
    if (tamanho < kCabecalhoDos) return 0;
    unsigned char dos[kCabecalhoDos];
    fonte.LeEm(0, dos, sizeof dos);
    if (dos[0] != 'M' || dos[1] != 'Z') return 0;
    const uint64_t pe = Le32(dos + kPosicaoPE);
    unsigned char cabecalho[kAssinaturaECabecalho + 2];  // and the optional header's magic
    if (pe > tamanho || sizeof cabecalho > tamanho - pe) return 0;
    fonte.LeEm(pe, cabecalho, sizeof cabecalho);
    if (Le32(cabecalho) != kAssinaturaPE) return 0;
    const uint64_t opcional = pe + kAssinaturaECabecalho;
    const uint16_t tamanhoOpcional = Le16(cabecalho + 4 + 16);
    // NumberOfRvaAndSizes, followed by the directories of 8 bytes each.
    uint64_t quantos;
    switch (Le16(cabecalho + kAssinaturaECabecalho)) {
    case 0x10B: quantos = 92; break;   // PE32
    case 0x20B: quantos = 108; break;  // PE32+
    default: return 0;
    }
    const uint64_t entrada = quantos + 4 + 8 * kDiretorioSeguranca;
    if (entrada + 8 > tamanhoOpcional) return 0;
    if (opcional + entrada + 8 > tamanho) throw ArquivoDanificado(L"cabeçalho do programa incompleto");
    unsigned char campos[4];
    fonte.LeEm(opcional + quantos, campos, sizeof campos);
    if (Le32(campos) <= kDiretorioSeguranca) return 0;
    unsigned char diretorio[8];
    fonte.LeEm(opcional + entrada, diretorio, sizeof diretorio);
    const uint64_t inicio = Le32(diretorio), tamanhoTabela = Le32(diretorio + 4);
    if (inicio == 0 && tamanhoTabela == 0) return 0;
    // A table that overlaps the headers, is too small to hold one certificate's header, or leaves
    // bytes after it (added after signing) is refused.
    if (tamanhoTabela < 8 || inicio < opcional + tamanhoOpcional || inicio + tamanhoTabela != tamanho)
        throw ArquivoDanificado(L"tabela de certificados da assinatura fora do lugar");
    return inicio;
}

// For messages: the stored name as text, byte by byte when it is not UTF-8.
std::wstring NomeLegivel(const std::string& nome) {
    return os::DeUtf8(nome).value_or(std::wstring(nome.begin(), nome.end()));
}

}  // namespace

// ---- writing ----

struct GravadorZip::Registro {
    std::string nome;  // UTF-8
    bool pasta = false;
    Hora hora;
    uint32_t atributos = 0;
    uint16_t metodo = kGuardado;
    uint32_t crc = 0, tamanhoCompactado = 0, tamanho = 0;
    uint64_t posicaoLocal = 0;
};

// The compressed bytes of a file, waiting for their turn in the archive.
struct GravadorZip::Entrada {
    Registro registro;
    std::unique_ptr<Origem> origem;  // null for a folder
    // Under the Oficina's lock:
    std::vector<std::string> blocos;  // compressed and not yet written
    bool pronta = false;              // deflated to the end: CRC and sizes in `registro`, or `erro`
    std::exception_ptr erro;
};

namespace {

// One thread's deflate state and buffers, reused file after file.
struct Compressor {
    z_stream z{};
    std::vector<unsigned char> entrada = std::vector<unsigned char>(kBloco);
    std::vector<unsigned char> saida = std::vector<unsigned char>(kBloco);

    Compressor() {
        // Raw deflate (negative window bits): the zip records carry the CRC and sizes themselves.
        // Level 6 with memLevel 8 makes what zip -6 makes; level 5 or memLevel 9 are faster but
        // make larger archives.
        if (deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw os::Exception(L"Não foi possível iniciar a compressão (zlib).");
    }
    ~Compressor() { deflateEnd(&z); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
};

}  // namespace

// The threads that deflate: each takes the next file not yet taken, in the order they were added.
struct GravadorZip::Oficina {
    std::mutex trava;
    std::condition_variable mudou;
    std::deque<std::unique_ptr<Entrada>> fila;  // added and not yet written whole; the front is being written
    std::deque<Entrada*> aComprimir;            // files of `fila` no thread has taken
    size_t emEspera = 0;                        // bytes in the blocos of `fila`
    const size_t limiteEmEspera;
    bool parar = false;
    std::vector<std::unique_ptr<Compressor>> compressores;
    std::vector<std::thread> linhas;

    Oficina(unsigned quantas, size_t limite) : limiteEmEspera(limite) {
        for (unsigned i = 0; i < std::max(quantas, 1u); ++i) compressores.push_back(std::make_unique<Compressor>());
        try {
            for (auto& compressor : compressores) linhas.emplace_back([this, &c = *compressor] { Trabalha(c); });
        } catch (...) {
            Para();
            throw;
        }
    }
    ~Oficina() { Para(); }

    void Para() {
        {
            std::lock_guard<std::mutex> l(trava);
            parar = true;
        }
        mudou.notify_all();
        for (auto& linha : linhas)
            if (linha.joinable()) linha.join();
    }

    void Trabalha(Compressor& c) {
        for (;;) {
            Entrada* e;
            {
                std::unique_lock<std::mutex> l(trava);
                mudou.wait(l, [&] { return parar || !aComprimir.empty(); });
                if (parar) return;
                e = aComprimir.front();
                aComprimir.pop_front();
            }
            std::exception_ptr erro;
            try {
                if (!Comprime(c, *e)) return;
            } catch (...) {
                erro = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> l(trava);
                e->erro = erro;
                e->pronta = true;
            }
            mudou.notify_all();
        }
    }

    // False when told to stop.
    bool Comprime(Compressor& c, Entrada& e) {
        deflateReset(&c.z);
        uint64_t lidos = 0, compactados = 0;
        uLong crc = crc32(0, nullptr, 0);
        int fluxo = Z_NO_FLUSH;
        do {
            size_t n = e.origem->Le(c.entrada.data(), c.entrada.size());
            if (n == 0) fluxo = Z_FINISH;
            crc = crc32(crc, c.entrada.data(), static_cast<uInt>(n));
            lidos += n;
            c.z.next_in = c.entrada.data();
            c.z.avail_in = static_cast<uInt>(n);
            do {
                c.z.next_out = c.saida.data();
                c.z.avail_out = static_cast<uInt>(c.saida.size());
                deflate(&c.z, fluxo);
                size_t produzidos = c.saida.size() - c.z.avail_out;
                compactados += produzidos;
                if (produzidos && !Entrega(e, c.saida.data(), produzidos)) return false;
            } while (c.z.avail_out == 0);
        } while (fluxo != Z_FINISH);
        if (lidos > kLimite32 || compactados > kLimite32)
            throw os::Exception(L"Arquivo grande demais para o formato (mais de 4 GB): " + NomeLegivel(e.registro.nome));
        e.registro.crc = static_cast<uint32_t>(crc);
        e.registro.tamanho = static_cast<uint32_t>(lidos);
        e.registro.tamanhoCompactado = static_cast<uint32_t>(compactados);
        return true;
    }

    // Hands bytes to the entry's blocos. Past the limit it waits for the entry to be the front one
    // and its last block to be written: the writer empties only the front entry. False when told
    // to stop.
    bool Entrega(Entrada& e, const unsigned char* dados, size_t tamanho) {
        std::unique_lock<std::mutex> l(trava);
        mudou.wait(l, [&] {
            return parar || emEspera + tamanho <= limiteEmEspera || (fila.front().get() == &e && e.blocos.empty());
        });
        if (parar) return false;
        e.blocos.emplace_back(reinterpret_cast<const char*>(dados), tamanho);
        emEspera += tamanho;
        l.unlock();
        mudou.notify_all();
        return true;
    }
};

GravadorZip::GravadorZip(Saida& saida, uint64_t inicio, unsigned linhas, size_t limiteEmEspera)
    : saida_(saida), inicio_(inicio), oficina_(std::make_unique<Oficina>(linhas, limiteEmEspera)) {}

GravadorZip::~GravadorZip() = default;

void GravadorZip::Grava(const std::string& bytes) {
    saida_.Grava(bytes.data(), bytes.size());
    gravados_ += bytes.size();
}

void GravadorZip::AdicionaPasta(const std::wstring& nome, const Hora& hora, uint32_t atributos) {
    Registro registro;
    registro.nome = os::ParaUtf8(nome) + "/";
    registro.pasta = true;
    registro.hora = hora;
    registro.atributos = atributos;
    Adiciona(std::move(registro), nullptr);
}

void GravadorZip::AdicionaArquivo(const std::wstring& nome, const Hora& hora, uint32_t atributos,
                                  std::unique_ptr<Origem> origem) {
    Registro registro;
    registro.nome = os::ParaUtf8(nome);
    registro.hora = hora;
    registro.atributos = atributos;
    registro.metodo = kDeflate;
    Adiciona(std::move(registro), std::move(origem));
}

void GravadorZip::Adiciona(Registro r, std::unique_ptr<Origem> origem) {
    if (adicionadas_ >= 0xFFFF) throw os::Exception(L"O pacote passa de 65.535 arquivos e pastas.");
    if (r.nome.size() > 0xFFFF) throw os::Exception(L"Nome longo demais: " + NomeLegivel(r.nome));
    ++adicionadas_;
    auto entrada = std::make_unique<Entrada>();
    entrada->registro = std::move(r);
    entrada->origem = std::move(origem);
    entrada->pronta = !entrada->origem;
    Oficina& o = *oficina_;
    {
        std::lock_guard<std::mutex> l(o.trava);
        if (entrada->origem) o.aComprimir.push_back(entrada.get());
        o.fila.push_back(std::move(entrada));
    }
    o.mudou.notify_all();
    Escoa(kEmVoo - 1);
}

// Writes what the front entries have ready, in order, waiting for them while more than `restantes`
// entries are left.
void GravadorZip::Escoa(size_t restantes) {
    Oficina& o = *oficina_;
    std::unique_lock<std::mutex> l(o.trava);
    while (!o.fila.empty()) {
        Entrada& e = *o.fila.front();
        if (e.blocos.empty() && !e.pronta) {
            if (o.fila.size() <= restantes) return;
            o.mudou.wait(l, [&] { return !e.blocos.empty() || e.pronta; });
            continue;
        }
        std::vector<std::string> blocos;
        blocos.swap(e.blocos);
        for (const auto& bloco : blocos) o.emEspera -= bloco.size();
        const bool pronta = e.pronta;
        l.unlock();
        o.mudou.notify_all();
        if (pronta && e.erro) std::rethrow_exception(e.erro);
        if (!cabecalhoGravado_) GravaCabecalho(e.registro, pronta);
        for (const auto& bloco : blocos) Grava(bloco);
        if (pronta) {
            Registro& r = e.registro;
            if (!cabecalhoCompleto_) {
                std::string campos;
                Poe32(campos, r.crc);
                Poe32(campos, r.tamanhoCompactado);
                Poe32(campos, r.tamanho);
                saida_.GravaEm(r.posicaoLocal + kPosicaoCampos, campos.data(), campos.size());
            }
            registros_.push_back(std::move(r));
            cabecalhoGravado_ = false;
        }
        l.lock();
        if (pronta) {
            o.fila.pop_front();
            l.unlock();
            o.mudou.notify_all();  // another entry is the front one now
            l.lock();
        }
    }
}

// The local header; an entry still being deflated gets zeros for its CRC and sizes, patched at its end.
void GravadorZip::GravaCabecalho(Registro& r, bool completo) {
    r.posicaoLocal = Posicao();
    std::string cabecalho;
    Poe32(cabecalho, kAssinaturaLocal);
    Poe16(cabecalho, 20);
    Poe16(cabecalho, kFlagUtf8);
    Poe16(cabecalho, r.metodo);
    Poe16(cabecalho, r.hora.dosHora);
    Poe16(cabecalho, r.hora.dosData);
    Poe32(cabecalho, completo ? r.crc : 0);
    Poe32(cabecalho, completo ? r.tamanhoCompactado : 0);
    Poe32(cabecalho, completo ? r.tamanho : 0);
    Poe16(cabecalho, static_cast<uint32_t>(r.nome.size()));
    Poe16(cabecalho, 0);
    cabecalho += r.nome;
    Grava(cabecalho);
    cabecalhoGravado_ = true;
    cabecalhoCompleto_ = completo;
}

void GravadorZip::Finaliza(const std::string& comentario) {
    if (comentario.size() > 0xFFFF) throw os::Exception(L"O roteiro passa de 65.535 bytes.");
    Escoa(0);
    uint64_t inicioCentral = Posicao();
    std::string central;
    for (const Registro& r : registros_) {
        if (r.posicaoLocal > kLimite32) throw os::Exception(L"O pacote passa de 4 GB.");
        Poe32(central, kAssinaturaCentral);
        // Made by "Unix", version 2.0, with a Unix mode above the DOS attributes, as Info-ZIP
        // writes it: Info-ZIP's unzip translates names made on "MS-DOS" from the OEM code page
        // even when flag bit 11 says UTF-8, and the Unix mode gives its extracted files sane
        // permissions. Windows tools read the DOS attributes in the low byte.
        Poe16(central, 0x0314);
        Poe16(central, 20);
        Poe16(central, kFlagUtf8);
        Poe16(central, r.metodo);
        Poe16(central, r.hora.dosHora);
        Poe16(central, r.hora.dosData);
        Poe32(central, r.crc);
        Poe32(central, r.tamanhoCompactado);
        Poe32(central, r.tamanho);
        Poe16(central, static_cast<uint32_t>(r.nome.size()));
        Poe16(central, r.hora.fileTime ? 36 : 0);
        Poe16(central, 0);  // comment
        Poe16(central, 0);  // disk
        Poe16(central, 0);  // internal attributes
        Poe32(central, (r.pasta ? 040755u : 0100644u) << 16 | (r.atributos & 0xFFFF));
        Poe32(central, static_cast<uint32_t>(r.posicaoLocal));
        central += r.nome;
        if (r.hora.fileTime) {
            // NTFS extra field: modification, access and creation times, all the modification one.
            Poe16(central, 0x000A);
            Poe16(central, 32);
            Poe32(central, 0);
            Poe16(central, 1);
            Poe16(central, 24);
            for (int i = 0; i < 3; ++i) Poe64(central, r.hora.fileTime);
        }
        if (central.size() >= kBloco) {
            Grava(central);
            central.clear();
        }
    }
    Grava(central);
    uint64_t tamanhoCentral = Posicao() - inicioCentral;
    if (Posicao() > kLimite32) throw os::Exception(L"O pacote passa de 4 GB.");
    std::string fim;
    Poe32(fim, kAssinaturaFim);
    Poe16(fim, 0);
    Poe16(fim, 0);
    Poe16(fim, static_cast<uint32_t>(registros_.size()));
    Poe16(fim, static_cast<uint32_t>(registros_.size()));
    Poe32(fim, static_cast<uint32_t>(tamanhoCentral));
    Poe32(fim, static_cast<uint32_t>(inicioCentral));
    Poe16(fim, static_cast<uint32_t>(comentario.size()));
    fim += comentario;
    Grava(fim);
}

// ---- reading ----

LeitorZip::LeitorZip(Fonte& fonte) : fonte_(fonte) {
    // The zip's bytes end where the file does, or, in a signed program, where its certificate
    // table starts; the signing tool first pads the file with zeros to a multiple of 8.
    const uint64_t inicioTabela = InicioTabelaCertificados(fonte, fonte.Tamanho());
    assinado_ = inicioTabela != 0;
    const uint64_t tamanho = assinado_ ? inicioTabela : fonte.Tamanho();
    const size_t alinhamento = assinado_ ? 7 : 0;
    // The end record is the last 22 bytes plus its comment: look for the signature whose comment
    // length reaches exactly the end of the zip's bytes (less the alignment's zeros).
    size_t janela = static_cast<size_t>(std::min<uint64_t>(tamanho, kFim + 0xFFFF + alinhamento));
    if (janela < kFim) throw ArquivoDanificado(L"não há pacote anexado (arquivo incompleto)");
    std::vector<unsigned char> cauda(janela);
    fonte.LeEm(tamanho - janela, cauda.data(), janela);
    size_t zeros = 0;
    while (zeros < alinhamento && cauda[janela - 1 - zeros] == 0) ++zeros;
    size_t fim = std::string::npos;
    for (size_t i = janela - kFim + 1; i-- > 0;) {
        const size_t fimRegistro = i + kFim + Le16(&cauda[i + 20]);
        if (Le32(&cauda[i]) == kAssinaturaFim && fimRegistro <= janela && janela - fimRegistro <= zeros) {
            fim = i;
            break;
        }
    }
    if (fim == std::string::npos) throw ArquivoDanificado(L"o fim do pacote não foi encontrado (arquivo incompleto)");
    const unsigned char* e = &cauda[fim];
    uint64_t posicaoFim = tamanho - janela + fim;
    uint16_t total = Le16(e + 10);
    uint32_t tamanhoCentral = Le32(e + 12), inicioCentral = Le32(e + 16);
    if (Le16(e + 4) != 0 || Le16(e + 6) != 0 || Le16(e + 8) != total)
        throw ArquivoDanificado(L"pacote em vários volumes não é aceito");
    if (tamanhoCentral > posicaoFim) throw ArquivoDanificado(L"diretório central fora do arquivo");
    comentario_.assign(reinterpret_cast<const char*>(e + kFim), Le16(e + 20));
    // Where the central directory really is; when the zip was appended to a program without
    // moving its offsets, the difference is added to every offset.
    uint64_t central = posicaoFim - tamanhoCentral;
    if (central < inicioCentral) throw ArquivoDanificado(L"diretório central fora do arquivo");
    uint64_t deslocamento = central - inicioCentral;

    struct Trecho {
        uint64_t inicio, fim;  // local header to the end of the data
        size_t indice;
    };
    std::vector<Trecho> trechos;
    std::vector<unsigned char> dir(tamanhoCentral);
    if (tamanhoCentral) fonte.LeEm(central, dir.data(), dir.size());
    size_t p = 0;
    entradas_.reserve(total);
    for (uint16_t k = 0; k < total; ++k) {
        if (p + kCentral > dir.size() || Le32(&dir[p]) != kAssinaturaCentral)
            throw ArquivoDanificado(L"diretório central danificado");
        const unsigned char* c = &dir[p];
        uint16_t flags = Le16(c + 8), tamNome = Le16(c + 28), tamExtra = Le16(c + 30), tamComent = Le16(c + 32);
        if (p + kCentral + tamNome + tamExtra + tamComent > dir.size())
            throw ArquivoDanificado(L"diretório central danificado");
        EntradaZip entrada;
        entrada.nome.assign(reinterpret_cast<const char*>(c + kCentral), tamNome);
        entrada.utf8 = (flags & kFlagUtf8) != 0;
        entrada.metodo = Le16(c + 10);
        entrada.hora.dosHora = Le16(c + 12);
        entrada.hora.dosData = Le16(c + 14);
        entrada.crc = Le32(c + 16);
        entrada.tamanhoCompactado = Le32(c + 20);
        entrada.tamanho = Le32(c + 24);
        entrada.atributos = Le32(c + 38) & 0xFFFF;
        uint64_t local = Le32(c + 42) + deslocamento;
        if (flags & 0x0001) throw ArquivoDanificado(L"entrada cifrada não é aceita: " + NomeLegivel(entrada.nome));
        if (entrada.metodo != kDeflate && entrada.metodo != kGuardado)
            throw ArquivoDanificado(L"método de compressão desconhecido: " + NomeLegivel(entrada.nome));
        for (size_t x = 0; x + 4 <= tamExtra;) {
            const unsigned char* campo = c + kCentral + tamNome + x;
            uint16_t id = Le16(campo), tam = Le16(campo + 2);
            if (x + 4 + tam > tamExtra) break;
            if (id == 0x000A && tam >= 32 && Le16(campo + 8) == 1 && Le16(campo + 10) >= 24)
                entrada.hora.fileTime = Le64(campo + 12);
            x += 4 + tam;
        }
        // The local header must lie before the central directory and agree on the name.
        unsigned char cabecalho[kLocal];
        if (local + kLocal > central) throw ArquivoDanificado(L"entrada fora do arquivo: " + NomeLegivel(entrada.nome));
        fonte.LeEm(local, cabecalho, kLocal);
        uint16_t nomeLocal = Le16(cabecalho + 26), extraLocal = Le16(cabecalho + 28);
        entrada.inicioDados = local + kLocal + nomeLocal + extraLocal;
        if (Le32(cabecalho) != kAssinaturaLocal || nomeLocal != tamNome ||
            entrada.inicioDados + entrada.tamanhoCompactado > central)
            throw ArquivoDanificado(L"entrada danificada: " + NomeLegivel(entrada.nome));
        // Other zip tools take the local name: both records must name the same file.
        std::string nome(tamNome, '\0');
        if (tamNome) fonte.LeEm(local + kLocal, nome.data(), tamNome);
        if (nome != entrada.nome)
            throw ArquivoDanificado(L"nome diferente no registro local: " + NomeLegivel(entrada.nome));
        trechos.push_back({local, entrada.inicioDados + entrada.tamanhoCompactado, entradas_.size()});
        entradas_.push_back(std::move(entrada));
        p += kCentral + tamNome + tamExtra + tamComent;
    }
    // Every entry has bytes of its own: an entry whose header or data lies inside another's would
    // write the same bytes under two names, and many such entries could fill a disk from a small file.
    std::sort(trechos.begin(), trechos.end(), [](const Trecho& a, const Trecho& b) { return a.inicio < b.inicio; });
    for (size_t i = 1; i < trechos.size(); ++i)
        if (trechos[i].inicio < trechos[i - 1].fim)
            throw ArquivoDanificado(L"entradas sobrepostas: " + NomeLegivel(entradas_[trechos[i].indice].nome));
}

void LeitorZip::Extrai(const EntradaZip& entrada, Destino& destino) {
    std::wstring nome = NomeLegivel(entrada.nome);
    if (entrada_.empty()) {
        entrada_.resize(kBloco);
        saida_.resize(kBloco);
    }
    uLong crc = crc32(0, nullptr, 0);
    uint64_t produzidos = 0;
    uint64_t posicao = entrada.inicioDados, restante = entrada.tamanhoCompactado;
    if (entrada.metodo == kGuardado) {
        while (restante) {
            size_t n = static_cast<size_t>(std::min<uint64_t>(restante, entrada_.size()));
            fonte_.LeEm(posicao, entrada_.data(), n);
            crc = crc32(crc, entrada_.data(), static_cast<uInt>(n));
            destino.Grava(entrada_.data(), n);
            posicao += n;
            restante -= n;
            produzidos += n;
        }
    } else {
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            throw os::Exception(L"Não foi possível iniciar a descompressão (zlib).");
        struct Fim {
            z_stream& z;
            ~Fim() { inflateEnd(&z); }
        } fim{z};
        int resultado = Z_OK;
        while (resultado != Z_STREAM_END) {
            if (z.avail_in == 0) {
                if (restante == 0) throw ArquivoDanificado(L"dados incompletos em " + nome);
                size_t n = static_cast<size_t>(std::min<uint64_t>(restante, entrada_.size()));
                fonte_.LeEm(posicao, entrada_.data(), n);
                posicao += n;
                restante -= n;
                z.next_in = entrada_.data();
                z.avail_in = static_cast<uInt>(n);
            }
            z.next_out = saida_.data();
            z.avail_out = static_cast<uInt>(saida_.size());
            resultado = inflate(&z, Z_NO_FLUSH);
            if (resultado != Z_OK && resultado != Z_STREAM_END)
                throw ArquivoDanificado(L"dados danificados em " + nome);
            size_t n = saida_.size() - z.avail_out;
            produzidos += n;
            if (produzidos > entrada.tamanho) throw ArquivoDanificado(L"tamanho não confere em " + nome);
            crc = crc32(crc, saida_.data(), static_cast<uInt>(n));
            destino.Grava(saida_.data(), n);
        }
        if (restante != 0 || z.avail_in != 0) throw ArquivoDanificado(L"dados danificados em " + nome);
    }
    if (produzidos != entrada.tamanho) throw ArquivoDanificado(L"tamanho não confere em " + nome);
    if (crc != entrada.crc) throw ArquivoDanificado(L"CRC não confere em " + nome);
}

}  // namespace empacotador
