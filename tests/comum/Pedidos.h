#pragma once
// The record the stand-ins keep of what they were asked (tests/substitutos/RegistroSubstituto.h):
// one UTF-8 line per call, three fields separated by tabs.
#include <string>
#include <vector>

struct Pedido {
    std::wstring programa;      // its full path
    std::wstring pasta;         // its working folder
    std::wstring pedido;        // its command line, the batch file's arguments, or the library's entry point
    std::wstring Nome() const;  // the program's file name
};

// The calls in the order they came; none when the file does not exist. A batch stand-in's echo ends
// its line with CR LF and may leave a blank before it: both are dropped, and so are empty lines.
std::vector<Pedido> LePedidos(const std::wstring& arquivo);
