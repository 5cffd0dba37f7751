#!/usr/bin/python3
# A local FTP server for the upload tests and benchmark (Debian's python3-pyftpdlib; run it with
# /usr/bin/python3). It listens on a free port of 127.0.0.1 with one account whose home is the
# given root, and talks to its starter through the files of the state folder:
#   porta       written once it listens (written whole: a reader never sees half a number);
#   comandos    every command received, one per line ("PASS" without its argument);
#   parar       made by the starter: the server stops within a tenth of a second;
#   terminado   written when it has stopped.
# It also stops by itself after --limite seconds, so a crashed starter leaves nothing behind.
# Options make it misbehave as real servers do: refuse uploads after some files, keep a file short
# while reporting success, refuse a rename onto an existing name, refuse to rename an upload's
# temporary file for another reason, and repeat the password it was given in its refusal.
import argparse
import os
import sys
import time

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def grava_inteiro(caminho, texto):
    provisorio = caminho + '.tmp'
    with open(provisorio, 'w') as arquivo:
        arquivo.write(texto)
    os.replace(provisorio, caminho)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--raiz', required=True)
    parser.add_argument('--estado', required=True)
    parser.add_argument('--usuario', required=True)
    # The password: better from the environment (ORVANA_SENHA_FTP) than on a command line others can read.
    parser.add_argument('--senha', default=os.environ.get('ORVANA_SENHA_FTP'))
    parser.add_argument('--limite', type=float, default=600)
    parser.add_argument('--recusa-apos', type=int, default=None,
                        help='refuse every upload once this many files were received')
    parser.add_argument('--renomear-sem-substituir', action='store_true',
                        help='refuse RNTO onto an existing file, as some servers do')
    parser.add_argument('--recusa-renomear-parcial', action='store_true',
                        help='refuse to rename a file whose name ends in .parcial (not because the name exists)')
    parser.add_argument('--trunca-recebidos', action='store_true',
                        help='keep only the first half of every file received, yet answer 226')
    parser.add_argument('--repete-senha', action='store_true',
                        help='repeat the password received in the login refusal')
    opcoes = parser.parse_args()
    if not opcoes.senha:
        parser.error('sem senha: use --senha ou ORVANA_SENHA_FTP')
    raiz = os.path.realpath(opcoes.raiz)

    comandos = open(os.path.join(opcoes.estado, 'comandos'), 'a', buffering=1)
    recebidos = [0]

    class Autorizador(DummyAuthorizer):
        def validate_authentication(self, username, password, handler):
            if opcoes.repete_senha and (username, password) != (opcoes.usuario, opcoes.senha):
                raise AuthenticationFailed('Login recusado para a senha ' + password)
            super().validate_authentication(username, password, handler)

    class Manipulador(FTPHandler):
        def process_command(self, cmd, *args, **kwargs):
            argumento = '' if cmd == 'PASS' or not args else str(args[0])
            if argumento.startswith(raiz):
                argumento = '/' + os.path.relpath(argumento, raiz).lstrip('.')
            comandos.write((cmd + ' ' + argumento).rstrip() + '\n')
            if cmd in ('STOR', 'APPE') and opcoes.recusa_apos is not None and recebidos[0] >= opcoes.recusa_apos:
                self.respond('552 Cota de armazenamento esgotada.')
                return
            return super().process_command(cmd, *args, **kwargs)

        def on_file_received(self, file):
            recebidos[0] += 1
            if opcoes.trunca_recebidos:
                os.truncate(file, os.path.getsize(file) // 2)

        def ftp_RNTO(self, path):
            if opcoes.renomear_sem_substituir and self._rnfr and os.path.exists(path):
                self._rnfr = None
                # Replies in ASCII: WinINet reads them in the ANSI code page, not as UTF-8.
                self.respond('550 O arquivo de destino ja existe.')
                return
            if opcoes.recusa_renomear_parcial and self._rnfr and self._rnfr.endswith('.parcial'):
                self._rnfr = None
                self.respond('550 Permissao negada.')
                return
            return super().ftp_RNTO(path)

    autorizador = Autorizador()
    autorizador.add_user(opcoes.usuario, opcoes.senha, raiz, perm='elradfmwMT')
    Manipulador.authorizer = autorizador
    Manipulador.auth_failed_timeout = 0
    Manipulador.banner = 'Servidor FTP de testes.'
    Manipulador.log_prefix = ''

    servidor = FTPServer(('127.0.0.1', 0), Manipulador)
    grava_inteiro(os.path.join(opcoes.estado, 'porta'), str(servidor.address[1]))
    parar = os.path.join(opcoes.estado, 'parar')
    fim = time.monotonic() + opcoes.limite

    def verifica():
        if os.path.exists(parar) or time.monotonic() >= fim:
            servidor.close_all()

    # Each pass waits for the sockets at most until the server's next timed task (a fixed wait would
    # hold back every transfer's ending by up to that long), and never more than a tenth of a second.
    servidor.ioloop.call_every(0.1, verifica)
    try:
        espera = 0.1
        while servidor.ioloop.socket_map:
            proxima = servidor.ioloop.loop(espera, blocking=False)
            espera = 0.1 if proxima is None else max(0.0, min(proxima, 0.1))
    finally:
        servidor.close_all()
        comandos.close()
        grava_inteiro(os.path.join(opcoes.estado, 'terminado'), 'ok')


if __name__ == '__main__':
    logging_off = os.environ.get('SERVIDOR_FTP_LOG') != '1'
    if logging_off:
        import logging
        logging.basicConfig(level=logging.CRITICAL)
    sys.exit(main())
