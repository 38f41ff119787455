#!/usr/bin/env python3
"""A release server for the tests, on 127.0.0.1.

Prints the port it listens on (a free one) on its first line and stops by
itself after --lifetime seconds. Routes, each under /<series>/permalink/latest
as the editor asks them:

  ed, fw              a good release with the --editor-tag / --firmware-tag
  example/<name>      the canned release objects below
  missing             a 404 HTML page
  redirect            a 302 to the editor release
  loop                a 302 to itself
  big, big-unsized    a 2 MiB release object, with and without Content-Length
  deep                50000 "["
  wide/<n>            a release of n members in all, nearly 1 MiB: all but its
                      tag, "assets" and "links" are distinct keys beside the tag
  hang                accepts the request and never answers
  cut                 Content-Length 10000, then 5000 bytes and the end

Each release reply, once sent, is logged to --log as "served <path> <status>".
The assets:

  /asset/<n>          n bytes with their length; logs its request headers to --log
  /asset-cut          Content-Length 10000, then 5000 bytes and the end
  /asset-unsized      20000 bytes without Content-Length
  /asset-redirect     a 302 to /asset/20000
  /asset-redirect2    a 302 to /asset-redirect
  /asset-missing      a 404 page
"""

import argparse
import json
import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LINKS = [{"name": "vuro2.syx", "url": "https://releases.example/vuro2.syx"},
         {"name": "notes.txt", "url": "https://releases.example/notes.txt"}]


def examples():
    full = {"tag_name": "V.1.6.0-abcdefgh", "commit": {"short_id": "abcdefgh"},
            "description": "Faster pads", "assets": {"links": LINKS}}
    return {
        "full": full,
        "no-assets": {k: v for k, v in full.items() if k != "assets"},
        "links-not-array": dict(full, assets={"links": {"name": "x", "url": "y"}}),
        "assets-not-object": dict(full, assets=[LINKS]),
        "empty-links": dict(full, assets={"links": []}),
        "string-and-object": dict(full, assets={"links": ["vuro2.syx", LINKS[0]]}),
        "commit-string": dict(full, commit="abcdefgh"),
        "no-commit-id": dict(full, commit={}),
        "numbers": dict(full, tag_name=7, description=1.5, commit={"short_id": 12345678}),
        "wrong-types": dict(full, description={"text": "x"}, commit={"short_id": ["a"]},
                            assets={"links": [{"name": {"a": 1}, "url": True}]}),
        "empty-tag": dict(full, tag_name=""),
        "tag-object": dict(full, tag_name={"v": "V.1.6.0-abcdefgh"}),
        "no-tag": {k: v for k, v in full.items() if k != "tag_name"},
        "top-array": [full],
        "not-json": "<html>not json",
    }


def wide(members):
    """A release of that many members in all, its keys as long as nearly 1 MiB allows."""
    head = b'{"tag_name": "V.1.6.0-abcdefgh", "assets": {"links": []}'
    keys = members - 3
    budget = 1024 * 1024 - 64 - len(head)
    width = max(3, budget // max(keys, 1) - len(',"":0'))
    digits = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
    parts = [head]
    for i in range(keys):
        key = bytes([digits[i // 4096 % 64], digits[i // 64 % 64], digits[i % 64]])
        parts.append(b',"' + b"k" * (width - 3) + key + b'":0')
    parts.append(b"}")
    return b"".join(parts)


def release(tag):
    return {"tag_name": tag, "commit": {"short_id": tag[-8:]}, "description": "",
            "assets": {"links": LINKS}}


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, status, body, content_type="application/json", length=True):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()
        if self.path.endswith("/permalink/latest"):
            # Once the reply is out: the tests wait for this line before they look at the editor.
            with open(self.server.log_path, "a") as log:
                log.write("served %s %d\n" % (self.path, status))

    def redirect(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def cut(self):
        self.send_response(200)
        self.send_header("Content-Length", "10000")
        self.end_headers()
        self.wfile.write(b"{" * 5000)
        self.wfile.flush()
        self.close_connection = True

    def do_GET(self):
        path = self.path
        server = self.server
        suffix = "/permalink/latest"

        if path.startswith("/asset"):
            return self.asset(path)
        if not path.endswith(suffix):
            return self.reply(404, b"<html>no such page</html>", "text/html")

        route = path[1:-len(suffix)]
        if route == "ed":
            return self.reply(200, json.dumps(release(server.editor_tag)).encode())
        if route == "fw":
            return self.reply(200, json.dumps(release(server.firmware_tag)).encode())
        if route.startswith("example/"):
            body = examples().get(route[len("example/"):])
            if body is None:
                return self.reply(404, b"<html>no such example</html>", "text/html")
            return self.reply(200, (body if isinstance(body, str) else json.dumps(body)).encode())
        if route == "missing":
            return self.reply(404, b"<html><body>404 Not Found</body></html>", "text/html")
        if route == "redirect":
            return self.redirect("/ed" + suffix)
        if route == "loop":
            return self.redirect(path)
        if route in ("big", "big-unsized"):
            body = dict(release("V.1.6.0-abcdefgh"), description="x" * (2 * 1024 * 1024))
            return self.reply(200, json.dumps(body).encode(), length=(route == "big"))
        if route.startswith("wide/"):
            return self.reply(200, wide(int(route[len("wide/"):])))
        if route == "deep":
            return self.reply(200, b"[" * 50000)
        if route == "hang":
            time.sleep(server.lifetime)
            return None
        if route == "cut":
            return self.cut()
        return self.reply(404, b"<html>no such series</html>", "text/html")

    def asset(self, path):
        if path.startswith("/asset/"):
            with open(self.server.log_path, "a") as log:
                log.write("GET %s\n" % path)
                for name, value in self.headers.items():
                    log.write("%s: %s\n" % (name, value))
            size = int(path[len("/asset/"):] or "0")
            return self.reply(200, bytes(i % 251 for i in range(size)), "application/octet-stream")
        if path == "/asset-cut":
            return self.cut()
        if path == "/asset-unsized":
            return self.reply(200, bytes(20000), "application/octet-stream", length=False)
        if path == "/asset-redirect":
            return self.redirect("/asset/20000")
        if path == "/asset-redirect2":
            return self.redirect("/asset-redirect")
        return self.reply(404, b"<html>no such asset</html>", "text/html")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--editor-tag", default="V.1.6.1-0f0ba163")
    parser.add_argument("--firmware-tag", default="V.1.6.0-abcdefgh")
    parser.add_argument("--lifetime", type=float, default=120)
    parser.add_argument("--log", default=os.devnull)
    args = parser.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.editor_tag = args.editor_tag
    server.firmware_tag = args.firmware_tag
    server.lifetime = args.lifetime
    server.log_path = args.log

    print(server.server_address[1], flush=True)
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
