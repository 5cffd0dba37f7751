#pragma once
// What the native database tests share: the Firebird 3 server on 127.0.0.1:3050 that
// tools/firebird-inicia.sh starts for them, found through the folder named by
// ORVANA_FIREBIRD_TESTE ("bancos": the databases' folder, "senha": systemuser's password, "pid").
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "db/ClienteFirebird.h"

inline std::string LeArquivoInteiro(const std::filesystem::path& caminho) {
    std::ifstream entrada(caminho, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(entrada), {});
}

// Byte for byte, as the tests' paths and passwords are ASCII.
inline std::wstring Largo(const std::string& texto) { return std::wstring(texto.begin(), texto.end()); }

class ServidorFirebirdTeste : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const char* estado = std::getenv("ORVANA_FIREBIRD_TESTE");
        if (!estado || !fs::exists(fs::path(estado) / "bancos")) {
            if (!fs::exists("/usr/sbin/firebird")) GTEST_SKIP() << "Firebird 3 não está instalado";
            FAIL() << "o servidor de testes não foi iniciado (tools/firebird-inicia.sh)";
        }
        bancos_ = SemQuebraFinal(LeArquivoInteiro(fs::path(estado) / "bancos"));
        senha_ = LeArquivoInteiro(fs::path(estado) / "senha");
        pidServidor_ = SemQuebraFinal(LeArquivoInteiro(fs::path(estado) / "pid"));
    }
    static const db::ClienteFirebird& Cliente() { return db::ClienteFirebird::Carrega(L""); }

    std::string bancos_;  // the databases' folder
    std::string senha_;
    std::string pidServidor_;

private:
    static std::string SemQuebraFinal(std::string texto) {
        texto.erase(texto.find_last_not_of('\n') + 1);
        return texto;
    }
};
