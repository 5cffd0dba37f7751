// Resource ids shared by the programs' resource scripts and their code.
#pragma once
#define ID_ICONE_PROGRAMA 1
