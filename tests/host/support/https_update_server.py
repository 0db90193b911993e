"""A loopback HTTPS server for update tests.

usage: https_update_server.py CERT KEY ROUTES LOG PORT_FILE

ROUTES is a JSON object {path: {"status": int, "body_file": path?, "delay": seconds?}}, read on
every request so a test can change the answers while the server runs. Each request path is
appended to LOG. The chosen port is written to PORT_FILE. The server stops by itself after
two minutes or when its parent goes away.
"""
import json
import os
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

cert, key, routes_file, log_file, port_file = sys.argv[1:6]
parent = os.getppid()


class Handler(BaseHTTPRequestHandler):
    def do_GET(self):
        with open(log_file, "a") as log:
            log.write(self.path + "\n")
        with open(routes_file) as f:
            route = json.load(f).get(self.path, {"status": 404})
        time.sleep(route.get("delay", 0))
        body = b""
        if "body_file" in route:
            with open(route["body_file"], "rb") as f:
                body = f.read()
        self.send_response(route["status"])
        if route["status"] != 204:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if route["status"] != 204:
            self.wfile.write(body)

    def log_message(self, *args):
        pass


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)


def stop_when_orphaned():
    started = time.monotonic()
    while time.monotonic() - started < 120 and os.getppid() == parent:
        time.sleep(0.2)
    os._exit(0)


threading.Thread(target=stop_when_orphaned, daemon=True).start()
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(port_file + ".tmp", port_file)
server.serve_forever()
