#include "install/BplsEspecificas.h"

namespace install {

// Maker's customer data. The customer folder names the package folder "BPL_" + folder and the
// compile folder of that customer; two customers have builds of two packages.
const std::array<std::wstring_view, 32> BplsEspecificas = {
    L"Agropecuaria_Vale_Verde\\Orv3Main.bpl",    L"Supermercado_Bom_Preco\\Orv3Main.bpl",
    L"Transportes_Rodosul\\Orv3Main.bpl",        L"Farmacia_Sao_Bento\\Orv3Main.bpl",
    L"Madeireira_Pinheiral\\Orv3Main.bpl",       L"Transportes_Rodosul\\orv3Fiscal.bpl",
    L"Laticinios_Serra_Azul\\Orv3Main.bpl",      L"Comercial_Irmaos_Andrade\\orv3Estoque.bpl",
    L"Distribuidora_Nordeste\\Orv3Main.bpl",     L"Auto_Pecas_Cardoso\\orv3Vendas.bpl",
    L"Construtora_Horizonte\\Orv3Main.bpl",      L"Moveis_Bela_Vista\\orv3Financeiro.bpl",
    L"Cooperativa_Agricola_Uniao\\Orv3Main.bpl", L"Metalurgica_Forte_Aco\\orv3Estoque.bpl",
    L"Padaria_Trigo_Dourado\\Orv3Main.bpl",      L"Calcados_Passo_Firme\\orv3Vendas.bpl",
    L"Atacadao_Central\\Orv3Main.bpl",           L"Grafica_Impressul\\orv3Fiscal.bpl",
    L"Materiais_Eletricos_Luz\\Orv3Main.bpl",    L"Atacadao_Central\\orv3Financeiro.bpl",
    L"Posto_Estrela_do_Sul\\Orv3Main.bpl",       L"Textil_Fio_de_Ouro\\orv3Estoque.bpl",
    L"Hortifruti_Campo_Belo\\Orv3Main.bpl",      L"Papelaria_Escolar\\orv3Vendas.bpl",
    L"Vidracaria_Cristal\\Orv3Main.bpl",         L"Frigorifico_Boi_Gordo\\orv3Fiscal.bpl",
    L"Engenharia_Alicerce\\Orv3Main.bpl",        L"Loja_Casa_e_Cia\\orv3Financeiro.bpl",
    L"Mercearia_Dona_Rosa\\Orv3Main.bpl",        L"Usinagem_Precisao\\orv3Estoque.bpl",
    L"Clinica_Vida_Plena\\Orv3Main.bpl",         L"Ceramica_Terra_Nova\\orv3Vendas.bpl",
};

}  // namespace install
