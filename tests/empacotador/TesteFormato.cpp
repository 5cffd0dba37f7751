// The archiver's portable rules: the zip it writes (read back by our reader, damage detected),
// stored names the extractor refuses, exclusion masks, the command line and the script.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "empacotador/LinhaComando.h"
#include "empacotador/Nomes.h"
#include "empacotador/Recursos.h"
#include "empacotador/Roteiro.h"
#include "empacotador/Zip.h"
#include "os/Excecoes.h"
#include "os/Utf8.h"
#include "tests/empacotador/OrigemMemoria.h"
#include "tests/empacotador/ZipCru.h"

using namespace empacotador;

namespace {

// Collects the archive in memory: Grava appends at the end, while GravaEm overwrites bytes that
// were already written.
struct SaidaMemoria : Saida {
    std::string bytes;
    void Grava(const void* dados, size_t n) override { bytes.append(static_cast<const char*>(dados), n); }
    // GravaEm only patches in place, so p + n must not pass bytes.size(); the string never grows
    // here.
    void GravaEm(uint64_t p, const void* dados, size_t n) override { std::memcpy(&bytes[static_cast<size_t>(p)], dados, n); }
};
struct FonteMemoria : Fonte {
    // This is only a reference, so the string must outlive the source and any LeitorZip built on
    // it.
    const std::string& bytes;
    explicit FonteMemoria(const std::string& b) : bytes(b) {}
    uint64_t Tamanho() const override { return bytes.size(); }
    void LeEm(uint64_t p, void* d, size_t n) override {
        // A read past the end throws ArquivoDanificado instead of copying out of bounds. This is
        // how the truncation cases below show up as damage.
        if (p + n > bytes.size()) throw ArquivoDanificado(L"leitura fora do arquivo");
        std::memcpy(d, bytes.data() + p, n);
    }
};
// Receives one extracted entry's bytes; a fresh one per entry keeps the contents apart.
struct DestinoMemoria : Destino {
    std::string bytes;
    void Grava(const void* d, size_t n) override { bytes.append(static_cast<const char*>(d), n); }
};

// A program prefix, then a zip of a folder, an empty file, a text and 3 MB of mixed bytes.
std::string Pacote(const std::string& grande) {
    SaidaMemoria saida;
    saida.bytes = "MZ-programa-do-extrator";
    // The writer is told where the zip begins inside the output, here after the 23-byte prefix, so
    // its offsets count past those bytes.
    GravadorZip zip(saida, saida.bytes.size());
    // The first field is the FILETIME read back as hora.fileTime and the third is the DOS date
    // read back as dosData. The second is not checked.
    Hora hora{0x01D9ABCD12345678ull, 0x6000, 0x5821};
    // 0x10 and 0x20 are the Windows directory and archive attributes; the folder comes back as
    // e[0] with 0x10.
    zip.AdicionaPasta(L"Arquivos/Vazia", hora, 0x10);
    zip.AdicionaArquivo(L"Arquivos/vazio.txt", hora, 0x20, std::make_unique<OrigemMemoria>(""));
    zip.AdicionaArquivo(L"Arquivos/Versão.txt", hora, 0x20, std::make_unique<OrigemMemoria>("Versão 3.1\r\n"));
    zip.AdicionaArquivo(L"Arquivos/Sub/dados.bin", hora, 0x20, std::make_unique<OrigemMemoria>(grande));
    // The text given to Finaliza becomes the zip comment, which the reader returns from
    // Comentario().
    zip.Finaliza("Silent=1\r\nPath=.\\Destino");
    return saida.bytes;
}

// The default size 3 << 20 is 3,145,728 bytes.
std::string Grande(size_t tamanho = 3 << 20, uint32_t semente = 12345) {
    std::string bytes(tamanho, '\0');
    uint32_t x = semente;
    for (size_t i = 0; i < bytes.size(); ++i) {
        x = x * 1103515245 + 12345;
        // This is a linear congruential step. Each byte at an index divisible by 3 is 'a', and the
        // rest take bits 16 to 23 of x, so the data deflates, but not to nothing. With any seed,
        // byte 0 is 'a'.
        bytes[i] = static_cast<char>(i % 3 ? (x >> 16) : 'a');
    }
    return bytes;
}

// A program's headers as far as the reader looks at them: "MZ" with the PE header's place at 0x40,
// "PE\0\0", a file header, and an optional header (PE32 or PE32+) with 16 directories.
std::string CabecalhoPE(bool pe32mais) {
    // The DOS header's 0x3C field (e_lfanew) points at 0x40, right after the 64-byte header.
    std::string s(0x40, '\0');
    s[0] = 'M';
    s[1] = 'Z';
    s[0x3C] = 0x40;
    s += std::string("PE\0\0", 4);
    // 224 and 240 are the optional header sizes for PE32 and PE32+ with 16 directories, stored at
    // offset 16 of the 20-byte file header.
    const size_t opcional = pe32mais ? 240 : 224;
    std::string arquivo(20, '\0');
    arquivo[16] = static_cast<char>(opcional);
    s += arquivo;
    std::string cabecalho(opcional, '\0');
    // The magic is 0x10B or 0x20B, little-endian. NumberOfRvaAndSizes sits at 92 or 108, just
    // before the directory table.
    cabecalho[0] = 0x0B;
    cabecalho[1] = pe32mais ? 0x02 : 0x01;
    cabecalho[pe32mais ? 108 : 92] = 16;
    return s + cabecalho;
}

// Where the security directory's offset and size are.
size_t PosicaoSeguranca(bool pe32mais) { return 0x40 + 24 + (pe32mais ? 112 : 96) + 4 * 8; }

// Writes v little-endian over four existing bytes at p; the string must already reach p + 4.
void Poe32Em(std::string& s, size_t p, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[p + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// Signed as the signing tools lay it out: zeros up to a multiple of 8, then the certificate table
// at the very end, its offset and size in the security directory.
std::string Assina(std::string programa, bool pe32mais) {
    // Rounds up to a multiple of 8, e.g. 1005 bytes become 1008, so the table starts 8-aligned.
    programa.resize((programa.size() + 7) / 8 * 8, '\0');
    // The offset is the padded size and the size is 24, so the table ends exactly at the file's
    // end.
    Poe32Em(programa, PosicaoSeguranca(pe32mais), static_cast<uint32_t>(programa.size()));
    Poe32Em(programa, PosicaoSeguranca(pe32mais) + 4, 24);
    return programa + std::string(24, '\x30');
}

}  // namespace

TEST(Zip, IdaEVoltaComNomesAcentuadosHoraEComentario) {
    std::string grande = Grande();
    std::string pacote = Pacote(grande);
    FonteMemoria fonte(pacote);
    LeitorZip leitor(fonte);
    EXPECT_EQ(leitor.Comentario(), "Silent=1\r\nPath=.\\Destino");
    ASSERT_EQ(leitor.Entradas().size(), 4u);
    const auto& e = leitor.Entradas();
    // A folder's stored name gains a trailing slash.
    EXPECT_EQ(e[0].nome, "Arquivos/Vazia/");
    EXPECT_TRUE(e[0].Pasta());
    EXPECT_EQ(e[0].atributos, 0x10u);
    // The ã is stored as its UTF-8 bytes C3 A3, and the entry's utf8 flag is set.
    EXPECT_EQ(e[2].nome, "Arquivos/Vers\xC3\xA3o.txt");
    EXPECT_TRUE(e[2].utf8);
    EXPECT_EQ(e[3].hora.fileTime, 0x01D9ABCD12345678ull);
    EXPECT_EQ(e[3].hora.dosData, 0x5821);
    EXPECT_LT(e[3].tamanhoCompactado, grande.size());  // really deflated
    // The folder and the empty file both extract to nothing; the folder goes through Extrai like
    // any other entry.
    std::string esperados[] = {"", "", "Versão 3.1\r\n", grande};
    for (size_t i = 0; i < 4; ++i) {
        DestinoMemoria destino;
        leitor.Extrai(e[i], destino);
        EXPECT_EQ(destino.bytes, esperados[i]) << e[i].nome;
    }
}

TEST(Zip, DanoETruncamentoSaoDetectados) {
    std::string grande = Grande();
    std::string pacote = Pacote(grande);
    {
        // A flipped byte inside the big entry's compressed data: inflate or the CRC catches it.
        FonteMemoria fonte(pacote);
        LeitorZip leitor(fonte);
        const EntradaZip& e = leitor.Entradas()[3];
        std::string danificado = pacote;
        // The offset comes from the intact archive's reader. The damaged copy gets its own reader,
        // so its directory is parsed from the changed bytes.
        danificado[static_cast<size_t>(e.inicioDados + e.tamanhoCompactado / 2)] ^= 0x55;
        FonteMemoria fonteDanificada(danificado);
        LeitorZip leitorDanificado(fonteDanificada);
        DestinoMemoria destino;
        EXPECT_THROW(leitorDanificado.Extrai(leitorDanificado.Entradas()[3], destino), ArquivoDanificado);
    }
    {
        // Intact data under a wrong CRC in the central directory is caught too.
        std::string danificado = pacote;
        FonteMemoria fonte(pacote);
        LeitorZip leitor(fonte);
        // Offset 16 of a central record is its CRC-32, after the signature, two versions, flags,
        // method, time and date. rfind finds the last record, which is entry 3's.
        size_t central = danificado.rfind(std::string("PK\x01\x02", 4));  // the last entry's record
        danificado[central + 16] ^= 1;
        FonteMemoria fonteDanificada(danificado);
        LeitorZip leitorDanificado(fonteDanificada);
        DestinoMemoria destino;
        EXPECT_THROW(leitorDanificado.Extrai(leitorDanificado.Entradas()[3], destino), ArquivoDanificado);
    }
    // At size - 1 the 24-byte comment the end record declares is a byte short. At size - 30, the
    // cut lands inside the 22-byte end record. Half lands mid-data, and 10 keeps only part of the
    // 23-byte prefix. Each cut must fail while the reader is being built.
    for (size_t corte : {pacote.size() - 1, pacote.size() - 30, pacote.size() / 2, size_t{10}}) {
        std::string truncado = pacote.substr(0, corte);
        FonteMemoria fonte(truncado);
        EXPECT_THROW(LeitorZip{fonte}, ArquivoDanificado) << corte;
    }
}

// Files deflated at once on several threads, or waiting for their turn under a small limit, give the
// same archive as one thread: the entries in the order they were added, each whole.
TEST(Zip, MesmoPacoteComUmaOuVariasLinhas) {
    // Small and large files mixed, so that threads finish out of order and large ones pass the limits.
    std::vector<std::pair<std::wstring, std::string>> arquivos;
    // Sizes cycle every 8 files and are divided by 1 + i / 8, so files 8 to 15 are halved and
    // files 16 to 23 cut to a third. Each file gets its own seed, i + 1.
    const size_t tamanhos[] = {0, 700, 2 << 20, 40 << 10, 3, 3 << 19, 1 << 20, 90 << 10};
    for (uint32_t i = 0; i < 24; ++i)
        arquivos.emplace_back(L"Arquivos/" + std::to_wstring(i) + L".bin", Grande(tamanhos[i % 8] / (1 + i / 8), i + 1));
    // linhas is the thread count given to GravadorZip and limite its limit. Each call adds the
    // same entries in the same order, so outputs can be compared byte for byte.
    auto empacota = [&](unsigned linhas, size_t limite) {
        SaidaMemoria saida;
        GravadorZip zip(saida, 0, linhas, limite);
        for (size_t i = 0; i < arquivos.size(); ++i) {
            // A folder goes before files 0, 10 and 20, which is why the expected count adds 3.
            if (i % 10 == 0) zip.AdicionaPasta(L"Pasta" + std::to_wstring(i), Hora{}, 0x10);
            zip.AdicionaArquivo(arquivos[i].first, Hora{}, 0x20, std::make_unique<OrigemMemoria>(arquivos[i].second));
        }
        zip.Finaliza("Silent=1");
        return saida.bytes;
    };
    // The one-thread archive is the reference every other case must equal.
    const std::string umaLinha = empacota(1, GravadorZip::kLimiteEmEspera);
    FonteMemoria fonte(umaLinha);
    LeitorZip leitor(fonte);
    ASSERT_EQ(leitor.Entradas().size(), arquivos.size() + 3);
    size_t k = 0;
    for (size_t i = 0; i < arquivos.size(); ++i) {
        if (i % 10 == 0) {
            EXPECT_EQ(leitor.Entradas()[k++].nome, "Pasta" + std::to_string(i) + "/");
        }
        const EntradaZip& e = leitor.Entradas()[k++];
        EXPECT_EQ(e.nome, os::ParaUtf8(arquivos[i].first));
        // The local header carries the CRC and sizes too, patched when the file was still being
        // deflated as its header went out.
        std::string campos;
        // These are the three fields as little-endian 32-bit values, in the order they take in the
        // local header.
        for (uint32_t v : {e.crc, e.tamanhoCompactado, e.tamanho})
            for (int b = 0; b < 32; b += 8) campos += static_cast<char>(v >> b);
        // In the local header, from the CRC at offset 14 come the CRC, the compressed size, the
        // inflated size, the name length and the extra length, then the name. The CRC therefore
        // starts nome.size() + 16 bytes before the data when the extra field is empty, as this
        // comparison takes it to be.
        EXPECT_EQ(umaLinha.substr(static_cast<size_t>(e.inicioDados) - e.nome.size() - 16, 12), campos) << e.nome;
        DestinoMemoria destino;
        leitor.Extrai(e, destino);
        // EXPECT_TRUE on == keeps a failure from printing both multi-megabyte strings, as
        // EXPECT_EQ would.
        EXPECT_TRUE(destino.bytes == arquivos[i].second) << e.nome;
    }
    struct Caso {
        unsigned linhas;
        size_t limite;
    };
    // The cases are two threads at the full limit, two threads with a limit of 1 so files must
    // wait, and three threads with 300 KB, below the 1, 1.5 and 2 MB files.
    for (Caso caso : {Caso{2, GravadorZip::kLimiteEmEspera}, Caso{2, 1}, Caso{3, 300 << 10}}) {
        SCOPED_TRACE(std::to_string(caso.linhas) + " linhas, limite " + std::to_string(caso.limite));
        EXPECT_TRUE(empacota(caso.linhas, caso.limite) == umaLinha);
    }
}

// A file that cannot be read fails the archive at its turn, whichever thread deflated it; the
// threads still busy, or waiting for their turn, are stopped with the writer.
TEST(Zip, FalhaDeLeituraChegaAoGravador) {
    struct OrigemQuebrada : Origem {
        // Every read throws, so the failure only appears when this file's bytes are pulled.
        size_t Le(void*, size_t) override { throw os::Exception(L"Erro de leitura em quebrado.bin"); }
    };
    const std::string grande = Grande();
    std::string primeira;  // the local header and data of a.bin
    {
        SaidaMemoria saida;
        GravadorZip zip(saida, 0);
        zip.AdicionaArquivo(L"a.bin", Hora{}, 0x20, std::make_unique<OrigemMemoria>(grande));
        zip.Finaliza("");
        FonteMemoria fonte(saida.bytes);
        // The entry is copied into a because the LeitorZip is a temporary destroyed at the end of
        // this statement.
        const EntradaZip a = LeitorZip(fonte).Entradas().at(0);
        // The first entry's local header and data run from offset 0 to the end of its data; the
        // central directory after them is left out.
        primeira = saida.bytes.substr(0, static_cast<size_t>(a.inicioDados + a.tamanhoCompactado));
    }
    for (unsigned linhas : {1u, 2u}) {
        SCOPED_TRACE(linhas);
        SaidaMemoria saida;
        try {
            // Limit 1 is the waiting case from above. Three large files follow the broken one, so
            // work is still pending when it fails.
            GravadorZip zip(saida, 0, linhas, 1);
            zip.AdicionaArquivo(L"a.bin", Hora{}, 0x20, std::make_unique<OrigemMemoria>(grande));
            zip.AdicionaArquivo(L"quebrado.bin", Hora{}, 0x20, std::make_unique<OrigemQuebrada>());
            for (int i = 0; i < 3; ++i)
                zip.AdicionaArquivo(L"b" + std::to_wstring(i), Hora{}, 0x20, std::make_unique<OrigemMemoria>(grande));
            zip.Finaliza("");
            // Only reached if neither AdicionaArquivo nor Finaliza threw.
            ADD_FAILURE() << "o pacote foi fechado sem o arquivo que falhou";
        } catch (const os::Exception& e) {
            EXPECT_EQ(e.Mensagem(), L"Erro de leitura em quebrado.bin");
        }
        // What went out before the failure is the first entry, whole, and nothing of a later one.
        EXPECT_TRUE(saida.bytes == primeira);
    }
}

TEST(Nomes, NomesQueOExtratorRecusa) {
    // Forward slashes become backslashes and a folder's trailing slash is dropped. Dots inside a
    // part, as in ..b and c..d.txt, are allowed.
    EXPECT_EQ(NomeSeguro(L"Arquivos/Sub/Versão.txt"), L"Arquivos\\Sub\\Versão.txt");
    EXPECT_EQ(NomeSeguro(L"Arquivos/Vazia/"), L"Arquivos\\Vazia");
    EXPECT_EQ(NomeSeguro(L"a/..b/c..d.txt"), L"a\\..b\\c..d.txt");
    // Refused are parent steps and rooted, drive and UNC paths. So are a colon, empty or '.'
    // parts, and parts ending in a dot or space. Device names in any case are refused too, with or
    // without an extension, including COM0, LPT0 and the superscript-digit forms. Control,
    // wildcard and angle characters are refused, and so is the empty name.
    for (const wchar_t* ruim : {L"../fora.txt",
                                L"a/../../fora.txt",
                                L"a\\..\\..\\x",
                                L"..",
                                L"/etc/passwd",
                                L"\\Windows\\x.dll",
                                L"C:/x.txt",
                                L"C:x.txt",
                                L"a/b:fluxo",
                                L"\\\\srv\\share\\x",
                                L"a//b",
                                L"a/./b",
                                L"a/.. /b",
                                L"a/x. ",
                                L"CON",
                                L"a/nul.txt",
                                L"Com1.log",
                                L"a/b\x01",
                                L"a/b?",
                                L"a/<b>",
                                L"COM0",
                                L"a/lpt0.txt",
                                L"COM\u00B9",
                                L"a/lpt\u00B3.log",
                                L"Com\u00B2.x.y",
                                L"nul .txt",
                                L""}) {
        // An empty optional means the name is refused.
        EXPECT_FALSE(NomeSeguro(ruim).has_value()) << os::ParaUtf8(ruim);
    }
}

TEST(Nomes, NomesQueDuasEntradasDividem) {
    // Each list is one archive; the last name is the one refused, or none when all fit.
    struct Caso {
        std::vector<std::pair<std::wstring, bool>> nomes;  // name, is a folder
        bool recusado;
    };
    // Names compare without regard to case, Ç and Ã included. A file may not sit where another
    // entry needs a folder, as with z.txt\b under the file z.txt or A\B over the folder a\b. A
    // folder already implied by an earlier path may still be added on its own, as in the second
    // case.
    std::vector<Caso> casos{
        {{{L"a.txt", false}, {L"b.txt", false}, {L"Sub", true}, {L"Sub\\a.txt", false}, {L"Sub\\X", true}}, false},
        {{{L"Sub\\x\\a.txt", false}, {L"Sub", true}, {L"Sub\\x", true}}, false},
        {{{L"a.txt", false}, {L"a.txt", false}}, true},
        {{{L"a.txt", false}, {L"A.TXT", false}}, true},
        {{{L"Ação.txt", false}, {L"AÇÃO.txt", false}}, true},
        {{{L"Sub", true}, {L"sub", true}}, true},
        {{{L"z.txt", false}, {L"z.txt\\b", false}}, true},
        {{{L"Sub\\z", true}, {L"sub\\Z\\q\\r.txt", false}, {L"SUB\\z\\Q", false}}, true},
        {{{L"a\\b\\c.txt", false}, {L"A\\B", false}}, true},
    };
    for (const Caso& caso : casos) {
        // Each case gets a fresh set because each case is one archive.
        ConjuntoDeNomes conjunto;
        for (size_t i = 0; i < caso.nomes.size(); ++i) {
            auto conflito = conjunto.Adiciona(caso.nomes[i].first, caso.nomes[i].second);
            // Only the last name of a refused case may conflict; each earlier one must be
            // accepted.
            bool esperado = caso.recusado && i + 1 == caso.nomes.size();
            EXPECT_EQ(conflito.has_value(), esperado) << os::ParaUtf8(caso.nomes[i].first);
        }
    }
}

TEST(Zip, ProgramaAssinadoTemOZipAntesDaTabelaDeCertificados) {
    for (bool pe32mais : {false, true}) {
        SCOPED_TRACE(pe32mais ? "PE32+" : "PE32");
        // A zip whose length leaves zeros to pad before the table.
        std::string programa;
        // Each pass rebuilds the archive with one more space in the comment until its length is 5
        // mod 8, so Assina pads exactly 3 zero bytes. programa starts empty, at size 0, so the
        // loop always runs at least once.
        for (std::string comentario = "Silent=1"; programa.size() % 8 != 5; comentario += ' ') {
            SaidaMemoria saida;
            saida.bytes = CabecalhoPE(pe32mais);
            GravadorZip zip(saida, saida.bytes.size());
            zip.AdicionaArquivo(L"Arquivos/a.txt", Hora{}, 0x20, std::make_unique<OrigemMemoria>("conteúdo assinado"));
            zip.Finaliza(comentario);
            programa = saida.bytes;
        }
        const std::string assinado = Assina(programa, pe32mais);
        {
            FonteMemoria fonte(assinado);
            LeitorZip leitor(fonte);
            EXPECT_TRUE(leitor.Assinado());
            // Only the first 8 characters are checked, since the loop may have appended spaces.
            EXPECT_EQ(leitor.Comentario().substr(0, 8), "Silent=1");
            ASSERT_EQ(leitor.Entradas().size(), 1u);
            DestinoMemoria destino;
            leitor.Extrai(leitor.Entradas()[0], destino);
            EXPECT_EQ(destino.bytes, "conteúdo assinado");
        }
        {
            // The same bytes without the table are not signed.
            FonteMemoria fonte(programa);
            EXPECT_FALSE(LeitorZip(fonte).Assinado());
        }
        // Each one damaged in one way, or signed by no table the reader can place.
        const size_t diretorio = PosicaoSeguranca(pe32mais);
        std::vector<std::pair<const char*, std::string>> ruins;
        ruins.emplace_back("bytes after the table", assinado + "acrescentado");
        // The padding is still 3 zeros, but the directory's offset and size stay 0, so the 24
        // bytes are just trailing bytes.
        ruins.emplace_back("a table no directory points to", programa + std::string(8 - 5, '\0') + std::string(24, 'x'));
        std::string pequena = assinado;
        // Size 4 is below the 8-byte WIN_CERTIFICATE header. Cutting 20 bytes keeps the table
        // ending at the file's end, at padded size + 4.
        Poe32Em(pequena, diretorio + 4, 4);
        ruins.emplace_back("a table too small", pequena.substr(0, pequena.size() - 20));
        std::string nosCabecalhos = assinado;
        // Offset 0x10 with size equal to the file length minus 0x10 still ends at the file's end,
        // but it starts inside the DOS header and covers the zip.
        Poe32Em(nosCabecalhos, diretorio, 0x10);
        Poe32Em(nosCabecalhos, diretorio + 4, static_cast<uint32_t>(assinado.size() - 0x10));
        ruins.emplace_back("a table over the headers", nosCabecalhos);
        std::string alemDoFim = assinado;
        // Offset plus size is 0x100000008, beyond 32 bits; a 32-bit sum would wrap to 8.
        Poe32Em(alemDoFim, diretorio, 0xFFFFFFF8u);
        Poe32Em(alemDoFim, diretorio + 4, 0x10);
        ruins.emplace_back("a table past 4 GB", alemDoFim);
        std::string enchimento = assinado;
        // Bytes programa.size() to programa.size() + 2 are the 3 padding zeros; the middle one
        // becomes 'z'.
        enchimento[programa.size() + 1] = 'z';
        ruins.emplace_back("padding that is not zeros", enchimento);
        for (const auto& [caso, bytes] : ruins) {
            FonteMemoria fonte(bytes);
            EXPECT_THROW(LeitorZip{fonte}, ArquivoDanificado) << caso;
        }
        // A PE header's place outside the file: no program, so no table; the zip still ends the file.
        std::string semPE = programa;
        // 0xFFFFFFF0 as e_lfanew points far beyond this small file.
        Poe32Em(semPE, 0x3C, 0xFFFFFFF0u);
        FonteMemoria fonte(semPE);
        EXPECT_FALSE(LeitorZip(fonte).Assinado());
    }
}

TEST(Zip, NomeLocalDiferenteEEntradasSobrepostasSaoRecusados) {
    using namespace zipcru;
    // Two good entries as a base: the reader takes them.
    std::string a = Local("a.txt", "AAAA"), b = Local("b.txt", "BBBB");
    // Each local header is 30 bytes plus name and data, so b.txt starts at a.size(), and the
    // central directory starts after both.
    std::string bom = a + b +
                      Fim(2, Central("a.txt", "AAAA", 0) + Central("b.txt", "BBBB", static_cast<uint32_t>(a.size())),
                          static_cast<uint32_t>(a.size() + b.size()), "");
    FonteMemoria fonteBoa(bom);
    EXPECT_EQ(LeitorZip(fonteBoa).Entradas().size(), 2u);
    // The central record says b.txt where the local one says b.dll.
    std::string trocado = a + Local("b.dll", "BBBB");
    // b.dll is as long as b.txt, so every offset still fits and only the name differs.
    trocado += Fim(2, Central("a.txt", "AAAA", 0) + Central("b.txt", "BBBB", static_cast<uint32_t>(a.size())),
                   static_cast<uint32_t>(trocado.size()), "");
    // a.txt holds b.txt's whole record as its data: b.txt's bytes are a.txt's too.
    std::string dentro = Local("a.txt", b);
    // 30 + 5 is where a.txt's data begins, after the 30-byte header and the 5-byte name. That is
    // the first byte of the b.txt record held there.
    std::string sobreposto = dentro + Fim(2, Central("a.txt", b, 0) + Central("b.txt", "BBBB", 30 + 5),
                                          static_cast<uint32_t>(dentro.size()), "");
    for (const std::string* ruim : {&trocado, &sobreposto}) {
        FonteMemoria fonte(*ruim);
        // Both must be refused when the reader is built, not at extraction.
        EXPECT_THROW(LeitorZip{fonte}, ArquivoDanificado);
    }
}

TEST(Nomes, ExclusaoEmQualquerProfundidade) {
    // *\Cliente_A matches a whole last part at any depth, the top level included, with no
    // backslash needed there. Case is ignored.
    std::vector<std::wstring> mascaras{L"*\\Cliente_A", L"*.tmp"};
    EXPECT_TRUE(Excluido(mascaras, L"Cliente_A"));
    EXPECT_TRUE(Excluido(mascaras, L"Arquivos\\cliente_a"));
    EXPECT_TRUE(Excluido(mascaras, L"Arquivos\\Bpls\\Especificas\\Cliente_A"));
    // *.tmp matches any path ending in .tmp, in any case.
    EXPECT_TRUE(Excluido(mascaras, L"Arquivos\\x\\y.TMP"));
    EXPECT_FALSE(Excluido(mascaras, L"Arquivos\\Cliente_AB"));
    EXPECT_FALSE(Excluido(mascaras, L"Arquivos\\XCliente_A"));
    // tmp without a dot does not match *.tmp.
    EXPECT_FALSE(Excluido(mascaras, L"Arquivos\\tmp"));
    // Case is ignored for non-ASCII letters too.
    EXPECT_TRUE(CasaMascara(L"*\\ÁGUA", L"\\x\\água"));
    EXPECT_TRUE(CasaMascara(L"a?c*", L"abcdef"));
    // ? takes exactly one character, so ac is one short.
    EXPECT_FALSE(CasaMascara(L"a?c", L"ac"));
}

TEST(LinhaComando, AsLinhasDoReleaseSaoAceitas) {
    // The installers' command (with one exclusion) and the update files' (name without .exe).
    Pedido p = InterpretaLinhaComando({L"a", L"-ep1", L"-sfx", L"-ol", L"-sfx", L"-ibck", L"-o+", L"-x*\\Cliente_B",
                                       L"-x*\\Cliente_C", L"-s", L"-r", L"-zConfig.txt", L"-iimgnorvik.bmp",
                                       L"-iiconIcone.ico", L"Instaladores\\Orvana.exe", L"X:\\R\\Arquivos",
                                       L"X:\\R\\GDS32.DLL"});
    // The first word after the switches is the archive, kept as written since it already ends in
    // .exe; the words after it are origins.
    EXPECT_EQ(p.arquivo, L"Instaladores\\Orvana.exe");
    EXPECT_EQ(NomeDoArquivo(p), L"Instaladores\\Orvana.exe");
    // -x may repeat, and the masks keep their order.
    EXPECT_EQ(p.exclusoes, (std::vector<std::wstring>{L"*\\Cliente_B", L"*\\Cliente_C"}));
    EXPECT_EQ(p.origens, (std::vector<std::wstring>{L"X:\\R\\Arquivos", L"X:\\R\\GDS32.DLL"}));
    EXPECT_EQ(p.roteiro, L"Config.txt");
    // -iimg and -iicon take the file name glued to the switch.
    EXPECT_EQ(p.imagem, L"norvik.bmp");
    EXPECT_EQ(p.icone, L"Icone.ico");
    EXPECT_TRUE(p.sfx && p.recursivo && p.silencioso);
    // The command and switches are read without regard to case. With -sfx, a name without an
    // extension gets .exe.
    Pedido ftp = InterpretaLinhaComando({L"A", L"-EP1", L"-sfx", L"-zConfig.txt", L"Default", L"X:\\R\\Arquivos\\S\\"});
    EXPECT_EQ(NomeDoArquivo(ftp), L"Default.exe");
    EXPECT_FALSE(ftp.recursivo);
    // Without -sfx the archive gets .zip. The -- ends the switches, so -pasta is an origin.
    Pedido zip = InterpretaLinhaComando({L"a", L"-r", L"saida", L"--", L"-pasta"});
    EXPECT_EQ(NomeDoArquivo(zip), L"saida.zip");
    EXPECT_EQ(zip.origens, std::vector<std::wstring>{L"-pasta"});
}

// Repeated spaces separate words like one. Quotes inside a word are removed and join it. A
// backslash before the closing quote stays in the word while the quote still closes it.
TEST(LinhaComando, DivisaoComoOsArquivosDeLoteEscrevem) {
    // The update files' line: a quoted folder ending in a backslash, switches with quoted files.
    EXPECT_EQ(DivideLinhaComando(L"\"C:\\Sfx\\Empacotador.exe\" a  -zconfig.txt -iimg\"norvik.bmp\" Bpl "
                                 L"\"X:\\Fontes\\Instalador Orvana\\Arquivos\\Bpl\\\""),
              (std::vector<std::wstring>{L"a", L"-zconfig.txt", L"-iimgnorvik.bmp", L"Bpl",
                                         L"X:\\Fontes\\Instalador Orvana\\Arquivos\\Bpl\\"}));
    // The program's own name is dropped, and an empty pair of quotes gives an empty word.
    EXPECT_EQ(DivideLinhaComando(L"prog \"\" x"), (std::vector<std::wstring>{L"", L"x"}));
}

TEST(LinhaComando, OQueNaoEntendeERecusado) {
    // Refused are no arguments, an unknown command and an archive without origins. So are two
    // scripts, -iicon or -x with nothing after it, an unknown switch, -ep without its digit, and a
    // script for an archive that is not self-extracting.
    std::vector<std::vector<std::wstring>> ruins{
        {},
        {L"x", L"-r", L"a.exe", L"p"},
        {L"a", L"-r", L"a.exe"},
        {L"a", L"-sfx", L"-zum.txt", L"-zdois.txt", L"a.exe", L"p"},
        {L"a", L"-sfx", L"-iicon", L"a.exe", L"p"},
        {L"a", L"-x", L"a.exe", L"p"},
        {L"a", L"-v", L"a.exe", L"p"},
        {L"a", L"-ep", L"a.exe", L"p"},
        {L"a", L"-zc.txt", L"a.zip", L"p"},
    };
    for (const auto& args : ruins) EXPECT_THROW(InterpretaLinhaComando(args), os::Exception) << args.size();
}

TEST(Roteiro, OScriptDoInstaladorEODeAtualizacao) {
    // Lines starting with ; and blank lines are skipped, and SETUP = with spaces around the = is
    // read as Setup.
    Roteiro r = InterpretaRoteiro({L";O comentário abaixo contém comando de sequência SFX", L"",
                                   L"Path=.\\AtuaOrvAuto\\Arquivos\\Bpl", L"Silent=1", L"Overwrite=1",
                                   L"Title=Instalação Orvana3", L"Text", L"{", L"Instalação Orvana3",
                                   L"  segunda linha", L"}", L"SETUP = Instalador_Orvana.exe"});
    EXPECT_EQ(r.Path, L".\\AtuaOrvAuto\\Arquivos\\Bpl");
    EXPECT_TRUE(r.Silent);
    // Overwrite=1 maps to Substituir; with no Overwrite line the value is Perguntar.
    EXPECT_EQ(r.Overwrite, Sobrescrita::Substituir);
    EXPECT_EQ(r.Title, L"Instalação Orvana3");
    // The Text block's lines between the braces are joined with CR LF, with leading spaces kept.
    EXPECT_EQ(r.Text, L"Instalação Orvana3\r\n  segunda linha");
    EXPECT_EQ(r.Setup, L"Instalador_Orvana.exe");
    EXPECT_EQ(InterpretaRoteiro({L"Setup=Bin\\inst.exe"}).Setup, L"Bin\\inst.exe");
    Roteiro vazio = InterpretaRoteiro({});
    EXPECT_FALSE(vazio.Silent);
    EXPECT_EQ(vazio.Overwrite, Sobrescrita::Perguntar);
    // Refused are a non-numeric Silent, an Overwrite out of range, an unknown key and a key
    // without =. So are a Text block not closed or not opened with {, and a Setup path that climbs
    // out or is absolute, rooted, UNC or a device name.
    for (auto linhas : std::vector<std::vector<std::wstring>>{{L"Silent=sim"},
                                                              {L"Overwrite=3"},
                                                              {L"Presetup=cmd.exe"},
                                                              {L"Path"},
                                                              {L"Text", L"{", L"x"},
                                                              {L"Text", L"x"},
                                                              {L"Setup=..\\x.exe"},
                                                              {L"Setup=Bin\\..\\..\\x.exe"},
                                                              {L"Setup=C:\\Windows\\x.exe"},
                                                              {L"Setup=\\\\srv\\x.exe"},
                                                              {L"Setup=\\x.exe"},
                                                              {L"Setup=nul.exe"}})
        EXPECT_THROW(InterpretaRoteiro(linhas), os::Exception) << os::ParaUtf8(linhas[0]);
}

TEST(Recursos, IconeEImagem) {
    // Two images: 16x16 at offset 38, 32x32 right after.
    std::string ico("\0\0\1\0\2\0", 6);
    auto entrada = [&](char lado, uint32_t tamanho, uint32_t posicao) {
        // A 16-byte entry holds width, height, no palette, reserved, 1 plane and 32 bits per
        // pixel. Then come the image's size and offset.
        ico += std::string{lado, lado, 0, 0, 1, 0, 32, 0};
        for (uint32_t v : {tamanho, posicao})
            for (int i = 0; i < 4; ++i) ico += static_cast<char>(v >> (8 * i));
    };
    // 6 + 2 × 16 = 38 is where the first image starts, and 38 + 5 = 43 is where the second starts.
    entrada(16, 5, 38);
    entrada(32, 3, 43);
    ico += "AAAAABBB";
    // 7 is the first image's resource id; the group gives 8 to the next.
    Icone icone = InterpretaIcone(ico, 7);
    EXPECT_EQ(icone.imagens, (std::vector<std::string>{"AAAAA", "BBB"}));
    // The group is the 6-byte header plus a 14-byte entry per image. Each entry's last two bytes
    // hold the id where the file held the offset.
    ASSERT_EQ(icone.grupo.size(), 6u + 2 * 14);
    EXPECT_EQ(icone.grupo[6 + 12], 7);
    EXPECT_EQ(icone.grupo[6 + 14 + 12], 8);
    // The group keeps each entry's width, 32 for the second image.
    EXPECT_EQ(icone.grupo[6 + 14], 32);
    // 40 bytes end before either image's data.
    EXPECT_THROW(InterpretaIcone(ico.substr(0, 40), 1), os::Exception);
    EXPECT_THROW(InterpretaIcone("BM", 1), os::Exception);
    // A 14-byte file header starting with BM comes first, then a 40-byte info header whose size
    // field is 40, then the pixel bytes. Only the file header is stripped.
    std::string bmp = "BM" + std::string(12, '\0') + std::string(1, 40) + std::string(39, '\0') + "pixels";
    EXPECT_EQ(BitmapSemCabecalho(bmp), bmp.substr(14));
    // An icon does not start with BM, so it is refused.
    EXPECT_THROW(BitmapSemCabecalho(ico), os::Exception);
}
