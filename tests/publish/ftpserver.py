#!/usr/bin/python3
"""An FTP (or, given a certificate, explicit FTPS) server for the publish tests, on 127.0.0.1.
servers.sh runs FTPS with vsftpd: this server's encrypted data connections break off libcurl 7.88's
uploads."""
import argparse

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--home", required=True)
parser.add_argument("--user", required=True)
parser.add_argument("--password", required=True)
parser.add_argument("--cert")
parser.add_argument("--key")
args = parser.parse_args()

authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.home, perm="elradfmwMT")
if args.cert:
    handler = TLS_FTPHandler
    handler.certfile = args.cert
    handler.keyfile = args.key
    handler.tls_control_required = True
    handler.tls_data_required = True
    # Its data connections fail under TLS 1.3 (the session is not taken over); a host's server
    # speaks 1.2 as well.
    from OpenSSL import SSL
    handler.ssl_options = SSL.OP_NO_SSLv2 | SSL.OP_NO_SSLv3 | SSL.OP_NO_TLSv1_3
else:
    handler = FTPHandler
handler.authorizer = authorizer
handler.passive_ports = range(args.port + 100, args.port + 150)
server = FTPServer(("127.0.0.1", args.port), handler)
server.serve_forever()
