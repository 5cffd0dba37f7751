#pragma once
// Exceptions of the system. Every failure is an exception carrying a message in Portuguese (or the
// operating system's own words); EAbort is the silent abort that ends an operation after its error
// was already shown to the user.
#include <exception>
#include <string>

namespace os {

class Exception : public std::exception {
public:
    explicit Exception(std::wstring mensagem);
    const std::wstring& Mensagem() const noexcept { return mensagem_; }
    const char* what() const noexcept override { return mensagemUtf8_.c_str(); }

private:
    std::wstring mensagem_;
    std::string mensagemUtf8_;
};

class EAbort : public Exception {
public:
    EAbort() : Exception(L"Operation aborted") {}
};

}  // namespace os
