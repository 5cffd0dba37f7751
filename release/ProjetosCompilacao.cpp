#include "release/ProjetosCompilacao.h"

namespace release {

// Maker's data: the programs first, then one package per entry of BplsEspecificas, kept by source
// folder, and the ERP's main program last, so that it is built against the packages just compiled.
const std::array<std::wstring_view, 36> ProjetosCompilacao = {
    L"D7;Orvana3\\OrvSMS\\OrvAgent\\OrvAgent.dpr",
    L"D7;Orvana3\\ECF\\Cupom.dpr",
    L"D7;Orvana3\\ECF\\CupomDFW.dpr",
    L"D7;Norvik\\bplEspecifica\\Agropecuaria_Vale_Verde\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Atacadao_Central\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Atacadao_Central\\orv3Financeiro\\orv3Financeiro.dpk",
    L"D7;Norvik\\bplEspecifica\\Auto_Pecas_Cardoso\\orv3Vendas.dpk",
    L"D7;Norvik\\bplEspecifica\\Calcados_Passo_Firme\\orv3Vendas.dpk",
    L"D7;Norvik\\bplEspecifica\\Ceramica_Terra_Nova\\orv3Vendas.dpk",
    L"D7;Norvik\\bplEspecifica\\Clinica_Vida_Plena\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Comercial_Irmaos_Andrade\\orv3Estoque.dpk",
    L"D7;Norvik\\bplEspecifica\\Construtora_Horizonte\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Cooperativa_Agricola_Uniao\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Distribuidora_Nordeste\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Engenharia_Alicerce\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Farmacia_Sao_Bento\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Frigorifico_Boi_Gordo\\orv3Fiscal.dpk",
    L"D7;Norvik\\bplEspecifica\\Grafica_Impressul\\orv3Fiscal.dpk",
    L"D7;Norvik\\bplEspecifica\\Hortifruti_Campo_Belo\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Laticinios_Serra_Azul\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Loja_Casa_e_Cia\\orv3Financeiro.dpk",
    L"D7;Norvik\\bplEspecifica\\Madeireira_Pinheiral\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Materiais_Eletricos_Luz\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Mercearia_Dona_Rosa\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Metalurgica_Forte_Aco\\orv3Estoque.dpk",
    L"D7;Norvik\\bplEspecifica\\Moveis_Bela_Vista\\orv3Financeiro.dpk",
    L"D7;Norvik\\bplEspecifica\\Padaria_Trigo_Dourado\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Papelaria_ Escolar\\orv3Vendas.dpk",
    L"D7;Norvik\\bplEspecifica\\Posto_Estrela_do_Sul\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Supermercado_Bom_Preco\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Textil_Fio_de_Ouro\\orv3Estoque.dpk",
    L"D7;Norvik\\bplEspecifica\\Transportes_Rodosul\\Orv3Main.dpk",
    L"D7;Norvik\\bplEspecifica\\Transportes_Rodosul\\orv3Fiscal\\orv3Fiscal.dpk",
    L"D7;Norvik\\bplEspecifica\\Usinagem_Precisao\\orv3Estoque.dpk",
    L"D7;Norvik\\bplEspecifica\\Vidracaria _Cristal\\Orv3Main.dpk",
    L"D7;Orvana3\\Orv3Main\\Orv3Main\\Sistema.dpr",
};

}  // namespace release
