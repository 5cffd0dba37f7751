/*
 * Converts the message to UTF-8 once, from mensagem_, which is filled first because it is declared
 * first, so what() only returns it.
 */
#include "os/Excecoes.h"

#include "os/Utf8.h"

namespace os {

Exception::Exception(std::wstring mensagem) : mensagem_(std::move(mensagem)), mensagemUtf8_(ParaUtf8(mensagem_)) {}

}  // namespace os
