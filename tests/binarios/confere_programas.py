#!/usr/bin/env python3
"""Reads the shipped programs of a Windows build back from their files, as Windows will load them:
the DLLs they import, their manifest, icon and version resource, and whether they still carry a
symbol table or the test build's database password in a readable form. Runs on the build machine
without Wine, so the 32-bit build, which cannot run here, is checked as well as the 64-bit one.

    confere_programas.py --versao 3.0.0.0 --ids base/IdsRecursos.h --icone recursos/Orvana.ico
                         [--senha ARQUIVO] PROGRAMA.exe...

Exits 1 and names every fault it found; a password found is never printed."""
import argparse
import re
import struct
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

# What each shipped program must carry: the execution level its manifest asks for, and the file
# description Explorer shows.
PROGRAMAS = {
    "Instalador_Orvana": ("requireAdministrator", "Instalador do Orvana 3"),
    "ProgCenso": ("asInvoker", "Censo dos programas instalados"),
    "Empacotador": ("asInvoker", "Empacotador dos instaladores do Orvana 3"),
    "Extrator": ("asInvoker", "Instalador autoextraível do Orvana 3"),
}

# The KnownDLLs that Windows 7 SP1, 8.1, 10 and 11 all list under
# HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs (the values each of them holds,
# of which these are the ones common to all; Windows 7 also had wininet, urlmon and iertutil, which
# later versions dropped). Windows maps these from the system folder whatever the search order, so
# only they are safe to import from a program that runs from a folder ordinary users can write.
# ntdll.dll is loaded by the kernel before any search and is listed here for that reason.
KNOWN_DLLS = {
    "advapi32.dll", "clbcatq.dll", "comdlg32.dll", "difxapi.dll", "gdi32.dll", "imagehlp.dll",
    "imm32.dll", "kernel32.dll", "msctf.dll", "msvcrt.dll", "normaliz.dll", "nsi.dll", "ntdll.dll",
    "ole32.dll", "oleaut32.dll", "psapi.dll", "rpcrt4.dll", "sechost.dll", "setupapi.dll",
    "shell32.dll", "shlwapi.dll", "user32.dll", "wldap32.dll", "ws2_32.dll",
}
# comctl32.dll is no KnownDLL, but a program whose manifest depends on Common Controls 6 gets it
# from the side-by-side store (WinSxS) through its activation context, which the loader consults
# before any folder; and since the program has a manifest, a planted "<program>.exe.local"
# redirection folder is ignored. So it is allowed exactly when the manifest asks for version 6.
COMCTL32 = "comctl32.dll"

# The supportedOS ids of Windows 7, 8, 8.1 and 10/11.
SISTEMAS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}

# Functions a Windows 7 without update KB2533623 lacks: a program importing them does not start
# there, so they are looked up at run time.
FUNCOES_TARDIAS = {"SetDefaultDllDirectories", "AddDllDirectory", "RemoveDllDirectory"}

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


class Pe:
    """The parts of a PE file this test reads."""

    def __init__(self, caminho):
        d = self.dados = Path(caminho).read_bytes()
        if d[:2] != b"MZ":
            raise ValueError("não é um programa do Windows")
        pe = struct.unpack_from("<I", d, 0x3C)[0]
        if d[pe:pe + 4] != b"PE\0\0":
            raise ValueError("não é um programa do Windows")
        _, secoes, _, self.tabela_simbolos, self.simbolos, tamanho_opcional, _ = struct.unpack_from("<HHIIIHH", d, pe + 4)
        opcional = pe + 24
        pe32 = struct.unpack_from("<H", d, opcional)[0] == 0x10B
        self.tamanho_thunk = 4 if pe32 else 8
        inicio_diretorios = opcional + (96 if pe32 else 112)
        quantos = struct.unpack_from("<I", d, inicio_diretorios - 4)[0]
        self.diretorios = [struct.unpack_from("<II", d, inicio_diretorios + 8 * i) for i in range(quantos)]
        self.secoes = []
        for i in range(secoes):
            nome, virtual, endereco, bruto, ponteiro = struct.unpack_from("<8sIIII", d, opcional + tamanho_opcional + 40 * i)
            self.secoes.append((nome.rstrip(b"\0").decode("latin-1"), endereco, max(virtual, bruto), ponteiro))

    def deslocamento(self, rva):
        for _, endereco, tamanho, ponteiro in self.secoes:
            if endereco <= rva < endereco + tamanho:
                return rva - endereco + ponteiro
        raise ValueError(f"endereço {rva:#x} fora das seções")

    def texto_c(self, rva):
        inicio = self.deslocamento(rva)
        return self.dados[inicio:self.dados.index(b"\0", inicio)].decode("latin-1")

    def diretorio(self, indice):
        return self.diretorios[indice] if indice < len(self.diretorios) else (0, 0)

    def dlls_importadas(self):
        """Every DLL named by the import table and by the delay-load table."""
        dlls = set()
        for indice, tamanho_entrada, campo_nome in ((1, 20, 12), (13, 32, 4)):
            rva, _ = self.diretorio(indice)
            while rva:
                entrada = self.dados[self.deslocamento(rva):self.deslocamento(rva) + tamanho_entrada]
                if entrada == bytes(tamanho_entrada):
                    break
                dlls.add(self.texto_c(struct.unpack_from("<I", entrada, campo_nome)[0]).lower())
                rva += tamanho_entrada
        return dlls

    def funcoes_importadas(self):
        """The names of the functions the import table takes (not those taken by ordinal)."""
        funcoes = set()
        rva, _ = self.diretorio(1)
        while rva:
            entrada = self.dados[self.deslocamento(rva):self.deslocamento(rva) + 20]
            if entrada == bytes(20):
                break
            original, _, _, _, primeiro = struct.unpack_from("<IIIII", entrada)
            thunk = original or primeiro
            formato = "<I" if self.tamanho_thunk == 4 else "<Q"
            por_ordinal = 1 << (8 * self.tamanho_thunk - 1)
            while True:
                valor = struct.unpack_from(formato, self.dados, self.deslocamento(thunk))[0]
                if not valor:
                    break
                if not valor & por_ordinal:
                    funcoes.add(self.texto_c(valor + 2))  # after the two-byte hint
                thunk += self.tamanho_thunk
            rva += 20
        return funcoes

    def recursos(self):
        """{(type, name, language): bytes}, names as numbers or strings."""
        raiz, _ = self.diretorio(2)
        if not raiz:
            return {}
        base = self.deslocamento(raiz)
        d = self.dados

        def entradas(deslocamento):
            nomeadas, numeradas = struct.unpack_from("<HH", d, base + deslocamento + 12)
            for i in range(nomeadas + numeradas):
                nome, alvo = struct.unpack_from("<II", d, base + deslocamento + 16 + 8 * i)
                if nome & 0x80000000:
                    comprimento = struct.unpack_from("<H", d, base + (nome & 0x7FFFFFFF))[0]
                    inicio = base + (nome & 0x7FFFFFFF) + 2
                    nome = d[inicio:inicio + 2 * comprimento].decode("utf-16-le")
                yield nome, alvo

        achados = {}
        for tipo, nivel1 in entradas(0):
            for nome, nivel2 in entradas(nivel1 & 0x7FFFFFFF):
                for idioma, dado in entradas(nivel2 & 0x7FFFFFFF):
                    rva, tamanho = struct.unpack_from("<II", d, base + dado)
                    achados[(tipo, nome, idioma)] = d[self.deslocamento(rva):self.deslocamento(rva) + tamanho]
        return achados


def do_tipo(recursos, tipo):
    return {(nome, idioma): dados for (t, nome, idioma), dados in recursos.items() if t == tipo}


def no_de_versao(dados, posicao=0):
    """One node of a VS_VERSIONINFO tree: (key, value, children)."""
    comprimento, tamanho_valor, texto = struct.unpack_from("<HHH", dados, posicao)
    fim = posicao + comprimento
    p = posicao + 6
    while dados[p:p + 2] != b"\0\0":
        p += 2
    chave = dados[posicao + 6:p].decode("utf-16-le")
    p = (p + 2 + 3) & ~3
    if texto:
        valor = dados[p:p + 2 * tamanho_valor].decode("utf-16-le").split("\0")[0]
        p += 2 * tamanho_valor
    else:
        valor = dados[p:p + tamanho_valor]
        p += tamanho_valor
    filhos = []
    p = (p + 3) & ~3
    while p < fim:
        filho, p = no_de_versao(dados, p)
        filhos.append(filho)
        p = (p + 3) & ~3
    return (chave, valor, filhos), fim


def confere_manifesto(recursos, nivel, falhas):
    manifestos = do_tipo(recursos, RT_MANIFEST)
    if [nome for nome, _ in manifestos] != [1]:
        falhas.append(f"esperava-se um manifesto de id 1, há {sorted(nome for nome, _ in manifestos)}")
        return False
    raiz = ET.fromstring(next(iter(manifestos.values())))
    def todos(tag):
        return [e for e in raiz.iter() if e.tag.endswith("}" + tag)]
    niveis = [e.get("level") for e in todos("requestedExecutionLevel")]
    if niveis != [nivel]:
        falhas.append(f"nível de execução {niveis}, esperava-se [{nivel!r}]")
    sistemas = {e.get("Id", "").lower() for e in todos("supportedOS")}
    if not SISTEMAS <= sistemas:
        falhas.append(f"faltam no manifesto os sistemas {sorted(SISTEMAS - sistemas)}")
    if [e.text for e in todos("dpiAware")] != ["true"]:
        falhas.append("o manifesto não declara dpiAware")
    controles = [e for e in todos("assemblyIdentity")
                 if e.get("name") == "Microsoft.Windows.Common-Controls" and e.get("version") == "6.0.0.0"]
    if not controles:
        falhas.append("o manifesto não pede os controles comuns 6")
    return bool(controles)


def confere_icone(recursos, id_icone, icone, falhas):
    # The icon file: a 6-byte header, then 16 bytes per image (width and height 0 mean 256).
    quantas = struct.unpack_from("<H", icone, 4)[0]
    imagens = []
    for i in range(quantas):
        largura, _, _, _, _, _, tamanho, inicio = struct.unpack_from("<BBBBHHII", icone, 6 + 16 * i)
        imagens.append((largura or 256, icone[inicio:inicio + tamanho]))
    tamanhos_arquivo = [lado for lado, _ in imagens]
    if min(tamanhos_arquivo) > 16 or max(tamanhos_arquivo) < 256:
        falhas.append(f"o ícone do repositório tem {tamanhos_arquivo}: esperava-se de 16 a 256")

    grupos = do_tipo(recursos, RT_GROUP_ICON)
    if [nome for nome, _ in grupos] != [id_icone]:
        falhas.append(f"esperava-se um grupo de ícones de id {id_icone}, há {sorted(map(str, (n for n, _ in grupos)))}")
        return
    grupo = next(iter(grupos.values()))
    do_programa = do_tipo(recursos, RT_ICON)
    por_id = {nome: dados for (nome, _), dados in do_programa.items()}
    lados, ordem = [], []
    for i in range(struct.unpack_from("<H", grupo, 4)[0]):
        largura, _, _, _, _, _, tamanho, id_imagem = struct.unpack_from("<BBBBHHIH", grupo, 6 + 14 * i)
        lados.append(largura or 256)
        ordem.append(id_imagem)
        if len(por_id.get(id_imagem, b"")) != tamanho:
            falhas.append(f"a imagem {id_imagem} do ícone falta ou não tem {tamanho} bytes")
    if lados != tamanhos_arquivo:
        falhas.append(f"o ícone tem as medidas {lados}, o arquivo {tamanhos_arquivo}")
    elif [por_id.get(n) for n in ordem] != [imagem for _, imagem in imagens]:
        falhas.append("as imagens do ícone diferem das do arquivo")
    nomeadas = set(ordem)
    if set(por_id) != nomeadas or len(do_programa) != len(nomeadas):
        falhas.append(f"imagens de ícone que o grupo não nomeia: {sorted(map(str, set(por_id) - nomeadas))}")


def confere_versao(recursos, nome, descricao, versao, falhas):
    versoes = do_tipo(recursos, RT_VERSION)
    if len(versoes) != 1:
        falhas.append(f"esperava-se um recurso de versão, há {len(versoes)}")
        return
    (chave, fixa, filhos), _ = no_de_versao(next(iter(versoes.values())))
    assinatura, _, ms, ls, produto_ms, produto_ls = struct.unpack_from("<6I", fixa)
    numeros = tuple(int(n) for n in versao.split("."))
    if chave != "VS_VERSION_INFO" or assinatura != 0xFEEF04BD:
        falhas.append("o recurso de versão está malformado")
        return
    for nome_campo, alto, baixo in (("do arquivo", ms, ls), ("do produto", produto_ms, produto_ls)):
        if (alto >> 16, alto & 0xFFFF, baixo >> 16, baixo & 0xFFFF) != numeros:
            falhas.append(f"versão numérica {nome_campo} difere de {versao}")
    textos = {c: v for k, _, tabelas in filhos if k == "StringFileInfo"
              for _, _, cadeias in tabelas for c, v, _ in cadeias}
    tabelas = [t for k, _, ts in filhos if k == "StringFileInfo" for t, _, _ in ts]
    esperados = {
        "CompanyName": "Norvik", "ProductName": "Orvana 3", "FileDescription": descricao,
        "FileVersion": versao, "ProductVersion": versao, "OriginalFilename": nome + ".exe",
    }
    if tabelas != ["041604B0"]:
        falhas.append(f"tabelas de textos da versão {tabelas}, esperava-se ['041604B0']")
    for campo, valor in esperados.items():
        if textos.get(campo) != valor:
            falhas.append(f"versão: {campo} é {textos.get(campo)!r}, esperava-se {valor!r}")


def confere_simbolos_e_senha(pe, senha, falhas):
    if pe.simbolos or pe.tabela_simbolos:
        falhas.append(f"o programa não foi despido: {pe.simbolos} símbolos")
    depuracao = [nome for nome, *_ in pe.secoes if nome.startswith((".debug", ".stab", "/"))]
    if depuracao:
        falhas.append(f"seções de depuração no programa: {depuracao}")
    if senha:
        for codificacao in ("ascii", "utf-16-le"):
            if senha.encode(codificacao) in pe.dados:
                falhas.append(f"a senha embutida do banco aparece em claro ({codificacao})")


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--versao", required=True)
    argumentos.add_argument("--ids", required=True, help="base/IdsRecursos.h")
    argumentos.add_argument("--icone", required=True, help="the icon file the programs are built with")
    argumentos.add_argument("--senha", help="file holding the password this test build carries")
    argumentos.add_argument("programas", nargs="+")
    a = argumentos.parse_args()
    id_icone = int(re.search(r"#define ID_ICONE_PROGRAMA (\d+)", Path(a.ids).read_text()).group(1))
    icone = Path(a.icone).read_bytes()
    senha = Path(a.senha).read_text().strip() if a.senha else ""

    todas = {}
    nomes = {Path(p).stem: p for p in a.programas}
    if set(nomes) != set(PROGRAMAS):
        todas["(lista)"] = [f"programas entregues {sorted(nomes)}, esperavam-se {sorted(PROGRAMAS)}"]
    for nome, caminho in sorted(nomes.items()):
        if nome not in PROGRAMAS:
            continue
        nivel, descricao = PROGRAMAS[nome]
        falhas = todas.setdefault(nome, [])
        try:
            pe = Pe(caminho)
            recursos = pe.recursos()
            controles6 = confere_manifesto(recursos, nivel, falhas)
            permitidas = KNOWN_DLLS | ({COMCTL32} if controles6 else set())
            fora = sorted(pe.dlls_importadas() - permitidas)
            if fora:
                falhas.append(f"importa DLLs que não são KnownDLLs: {fora}")
            tardias = sorted(pe.funcoes_importadas() & FUNCOES_TARDIAS)
            if tardias:
                falhas.append(f"importa funções que o Windows 7 sem KB2533623 não tem: {tardias}")
            confere_icone(recursos, id_icone, icone, falhas)
            confere_versao(recursos, nome, descricao, a.versao, falhas)
            confere_simbolos_e_senha(pe, senha, falhas)
            print(f"{nome}: importa {sorted(pe.dlls_importadas())}")
        except (ValueError, struct.error, ET.ParseError, OSError) as e:
            falhas.append(f"não foi possível ler {caminho}: {e}")
    for nome, falhas in todas.items():
        for falha in falhas:
            print(f"FALHA {nome}: {falha}")
    if not senha:
        print("Esta compilação não tem senha de teste: a busca da senha não foi feita.")
    ok = not any(todas.values())
    print("OK" if ok else "Há falhas.")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
