#!/usr/bin/python3
"""SMTP servers for the mail tests, started by scripts/test-servers.

smtp-test-server.py DIR USER PASSWORD CERT KEY

Listens on 127.0.0.1 with four servers, each on a port the kernel picks:
  starttls  offers STARTTLS and offers AUTH only once TLS is up (as most providers do)
  plain     offers no TLS; AUTH in the clear
  smtps     implicit TLS from the first byte (the port-465 kind)
  failing   like plain, but refuses every message after its data (554)
Every server requires AUTH before MAIL. DIR/ports gets one "NAME PORT" line per server once all
listen. Every accepted message is appended to DIR/messages.jsonl as one JSON object: the server,
whether TLS was up, the login that authenticated (null when none did), the envelope and the
message text. Every AUTH attempt goes to DIR/auth.jsonl with its outcome.
"""
import asyncio
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

directory, account_user, account_password, cert, key = sys.argv[1:6]


def append_record(name, record):
    with open(os.path.join(directory, name), "a", encoding="utf-8") as out:
        out.write(json.dumps(record) + "\n")


def uses_tls(server):
    return server.transport is not None and server.transport.get_extra_info("ssl_object") is not None


class Recorder:
    def __init__(self, name, refuse=False):
        self.name = name
        self.refuse = refuse

    async def handle_DATA(self, server, session, envelope):
        if self.refuse:
            return "554 5.6.0 Message refused by the failing test server"
        append_record("messages.jsonl", {
            "server": self.name,
            "tls": uses_tls(server),
            "login": session.auth_data if session.authenticated else None,
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "content": envelope.content.decode("utf-8", errors="replace"),
        })
        return "250 2.0.0 OK"


def authenticator_for(name):
    def authenticate(server, session, envelope, mechanism, data):
        ok = (isinstance(data, LoginPassword) and data.login.decode() == account_user
              and data.password.decode() == account_password)
        append_record("auth.jsonl", {
            "server": name, "mechanism": mechanism, "tls": uses_tls(server),
            "login": data.login.decode(errors="replace") if isinstance(data, LoginPassword) else None,
            "success": ok,
        })
        return AuthResult(success=ok, auth_data=account_user if ok else None)
    return authenticate


async def main():
    tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    tls.load_cert_chain(cert, key)
    # name: (SMTP options, TLS on the socket itself)
    servers = {
        "starttls": (dict(tls_context=tls, auth_require_tls=True), None),
        "plain": (dict(auth_require_tls=False), None),
        "smtps": (dict(auth_require_tls=False), tls),
        "failing": (dict(auth_require_tls=False), None),
    }
    loop = asyncio.get_running_loop()
    ports = []
    for name, (options, socket_tls) in servers.items():
        handler = Recorder(name, refuse=(name == "failing"))

        def factory(handler=handler, options=options, name=name):
            return SMTP(handler, hostname="horavant-test", auth_required=True,
                        authenticator=authenticator_for(name), **options)

        listener = await loop.create_server(factory, "127.0.0.1", 0, ssl=socket_tls)
        ports.append(f"{name} {listener.sockets[0].getsockname()[1]}")
    partial = os.path.join(directory, "ports.partial")
    with open(partial, "w") as out:
        out.write("\n".join(ports) + "\n")
    os.rename(partial, os.path.join(directory, "ports"))
    await asyncio.Event().wait()


asyncio.run(main())
