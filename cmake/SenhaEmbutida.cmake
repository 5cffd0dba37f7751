# orvana_senha_embutida(SENHA ARQUIVO): writes the header ARQUIVO carrying SENHA masked with a random
# key of this configuration, so the password a maker's build carries (sSenhaBanco at customer sites,
# where no secret store holds it) is never plain text in the program, the repository or the build
# commands. This hides it from a casual look only (strings, a hex viewer): the key travels with it.
# An empty SENHA gives an empty password: the program then asks the secret store only.
function(orvana_senha_embutida senha arquivo)
  if(NOT senha MATCHES "^[!-~]*$")
    message(FATAL_ERROR "ORVANA_SENHA_BANCO_COMPILACAO: use only printable ASCII characters, without blanks.")
  endif()
  string(HEX "${senha}" hexadecimal)
  string(LENGTH "${hexadecimal}" digitos)
  set(mascarada "")
  set(chave "")
  if(digitos GREATER 0)
    math(EXPR ultimo "${digitos} - 2")
    foreach(i RANGE 0 ${ultimo} 2)
      string(SUBSTRING "${hexadecimal}" ${i} 2 byte)
      string(RANDOM LENGTH 2 ALPHABET 0123456789abcdef byteChave)
      math(EXPR misturado "0x${byte} ^ 0x${byteChave}" OUTPUT_FORMAT HEXADECIMAL)
      string(APPEND mascarada "${misturado}, ")
      string(APPEND chave "0x${byteChave}, ")
    endforeach()
  endif()
  math(EXPR tamanho "${digitos} / 2")
  file(CONFIGURE OUTPUT "${arquivo}" CONTENT [[
// Made by the build (cmake/SenhaEmbutida.cmake); not part of the sources.
#pragma once
#include <cstddef>
// Included by base/SenhaEmbutida.cpp alone: plain internal-linkage constants, in no section of their own.
constexpr std::size_t kTamanhoSenhaBanco = @tamanho@;
const unsigned char kSenhaBancoMascarada[] = {@mascarada@0};
// Volatile: every byte of the key is read when the program runs, so the compiler cannot undo the
// mask while it compiles and leave the password whole in the program.
const volatile unsigned char kChaveSenhaBanco[] = {@chave@0};
]] @ONLY)
endfunction()
