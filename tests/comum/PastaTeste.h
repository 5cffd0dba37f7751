#pragma once
// A fresh folder under the temporary folder for one test, removed with everything in it afterwards.
#include <string>

class PastaTeste {
public:
    PastaTeste();
    ~PastaTeste();
    PastaTeste(const PastaTeste&) = delete;
    PastaTeste& operator=(const PastaTeste&) = delete;

    // The folder, ending with a backslash.
    const std::wstring& Caminho() const { return caminho_; }
    std::wstring operator/(const std::wstring& relativo) const { return caminho_ + relativo; }

private:
    std::wstring caminho_;
};

// Test helpers for files: contents in bytes, creation with a given last-write time.
std::string LeBytes(const std::wstring& caminho);
void GravaBytes(const std::wstring& caminho, const std::string& bytes);
// Makes the folder (a full path) and every missing folder above it; throws when it cannot.
void CriaPastas(const std::wstring& pasta);
// Writes the file with these bytes, making its folders first.
void GravaComPastas(const std::wstring& caminho, const std::string& bytes);
// Copies a program built beside this one (a stand-in, our archiver) to that path, making its folders.
void CopiaDoPrograma(const std::wstring& programa, const std::wstring& destino);
// The Linux path Wine gives a Windows path, for the Linux programs a test starts (Wine starts
// them from a Unix path). Throws outside Wine. Our temporary folders have ASCII names.
std::wstring CaminhoUnix(const std::wstring& caminho);
// Sets the last-write time to a local date and time.
void DefineHoraGravacao(const std::wstring& caminho, int ano, int mes, int dia, int hora, int minuto);
// The self-extractor's picture "norvik.bmp" (a small 24-bit bitmap) and icon "Icone.ico" (one
// image), made in the folder (ending with a backslash).
void CriaImagensDoAutoextraivel(const std::wstring& pasta);
