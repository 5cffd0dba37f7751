#pragma once
// A release folder of its own for each test of the release operations, as the build workstation
// has it: the package "Arquivos", the loose programs, the SFX and FTP folders with our archiver,
// its picture and icon, the empty databases per product, and the progress window whose lower bar
// the operations move. The build share is a network path of the Wine prefix.
#include <map>
#include <string>

#include "base/Configuracoes.h"
#include "os/Excecoes.h"
#include "os/Utf8.h"
#include "release/janelas/FmStatus.h"
#include "tests/install/AmbienteRotinas.h"

class AmbientePublicacao : public AmbienteRotinas {
protected:
    AmbientePublicacao();
    ~AmbientePublicacao() override;

    std::wstring release;  // "...\Instalador Orvana\", with a blank as on the workstation
    std::wstring arquivos, sfx, ftp, bases;
    base::Configuracoes configuracoes;
    release::janelas::TFmStatus status;

    // Runs the operation; the texts of the program's messages it showed, in order.
    template <typename Operacao>
    std::vector<std::wstring> Executa(Operacao&& operacao) {
        try {
            operacao(configuracoes, status);
        } catch (const os::EAbort&) {
        }
        std::vector<std::wstring> textos;
        for (const auto& mensagem : dialogos.mensagens) textos.push_back(mensagem.texto);
        return textos;
    }

    // An archiver stand-in in the SFX and FTP folders that makes no archive and ends with this code.
    void ArquivadorQueFalha(int iCodigo);

    // The build share \\<server>\compilado\Instalador Orvana3\ of this test, as a local path and as
    // the release reaches it.
    std::wstring compartilhamentoLocal;

private:
    std::wstring servidor_;
};

// The contents of an archive made by our archiver: relative name (backslashes) -> bytes; the zip
// comment (the script) under the name "<roteiro>".
std::map<std::wstring, std::string> ConteudoDoArquivo(const std::wstring& caminho);
// Every file below the folder, by relative name -> bytes.
std::map<std::wstring, std::string> ArquivosAbaixo(const std::wstring& pasta);
std::wstring DeUtf8(const std::string& texto);
