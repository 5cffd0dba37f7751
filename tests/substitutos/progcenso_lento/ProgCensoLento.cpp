// Stands in for a ProgCenso that needs longer than the installer waits for it (5 s): its list
// appears only after 6.5 s.
#include <windows.h>

#include <fstream>

int main() {
    Sleep(6500);
    std::ofstream("Lista.txt", std::ios::binary) << "Lista tardia\r\n";
    return 0;
}
