#pragma once
#include "empacotador/LinhaComando.h"

namespace empacotador {

// Makes the archive the command line asks for: the extractor (with the icon and picture given)
// followed by the zip of the sources, whose comment is the script. The archive is written under a
// temporary name beside its final one and put in place only when complete, so a failure leaves
// any older archive as it was. Throws os::Exception (os::EOSError for the system's failures).
void Empacota(const Pedido& pedido);

}  // namespace empacotador
