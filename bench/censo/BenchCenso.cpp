// The table census of a database with 300 tables, a few of them with rows, through the Firebird
// server on this machine. Native; tools/bench-censo.sh starts the server, makes the database and
// runs it:  BenchCenso <database file> <file holding the password>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "db/ClienteFirebird.h"
#include "os/Excecoes.h"
#include "release/CensoBanco.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s BANCO ARQUIVO_DA_SENHA\n", argv[0]);
        return 2;
    }
    std::ifstream arquivoSenha(argv[2], std::ios::binary);
    const std::string senha(std::istreambuf_iterator<char>(arquivoSenha), {});
    const std::string banco = argv[1];
    try {
        const auto& cliente = db::ClienteFirebird::Carrega(L"");
        for (int rodada = 0; rodada < 3; ++rodada) {
            auto inicio = std::chrono::steady_clock::now();
            auto resultado = release::CensoTabelas(cliente, std::wstring(banco.begin(), banco.end()),
                                                   std::wstring(senha.begin(), senha.end()));
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
            std::printf("rodada %d: %zu tabelas com linhas, %zu não contadas, %.1f ms\n", rodada + 1,
                        resultado.comLinhas.size(), resultado.naoContadas.size(), ms);
        }
    } catch (const os::Exception& erro) {
        std::fprintf(stderr, "%s\n", erro.what());
        return 1;
    }
    return 0;
}
