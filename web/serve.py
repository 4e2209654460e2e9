#!/usr/bin/env python3
"""Serves the built site on this machine only, gzip-compressed where the browser accepts it.

    serve.py SITE_DIR PORT [--log FILE]

PORT 0 takes a free one. With --log, a line "PATH BYTES" is appended to FILE for every answer.
"""
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
}
# Already compressed: sent as they are.
STORED = {'.png'}


class CompressedFiles:
    """The gzip form of each file, made once per version of the file."""

    def __init__(self):
        self._lock = threading.Lock()
        self._kept = {}

    def get(self, path, stat):
        key = (stat.st_mtime_ns, stat.st_size)
        with self._lock:
            kept = self._kept.get(path)
            if kept and kept[0] == key:
                return kept[1]
        with open(path, 'rb') as source:
            body = gzip.compress(source.read(), compresslevel=9, mtime=0)
        with self._lock:
            self._kept[path] = (key, body)
        return body


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    compressed = CompressedFiles()
    log_file = None
    log_lock = threading.Lock()

    def do_GET(self):
        self._send(with_body=True)

    def do_HEAD(self):
        self._send(with_body=False)

    def _send(self, with_body):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        extension = os.path.splitext(path)[1]
        if not os.path.isfile(path) or extension not in TYPES:
            self.send_error(404)
            return
        stat = os.stat(path)
        gzipped = extension not in STORED and 'gzip' in self.headers.get('Accept-Encoding', '')
        if gzipped:
            body = self.compressed.get(path, stat)
        else:
            with open(path, 'rb') as source:
                body = source.read()
        self.send_response(200)
        self.send_header('Content-Type', TYPES[extension])
        self.send_header('Content-Length', str(len(body)))
        # Always asked again: the service worker keeps the copy for offline play.
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('Vary', 'Accept-Encoding')
        if gzipped:
            self.send_header('Content-Encoding', 'gzip')
        self.end_headers()
        if with_body:
            self.wfile.write(body)
        if self.log_file:
            with self.log_lock, open(self.log_file, 'a') as log:
                log.write(f'{self.path} {len(body) if with_body else 0}\n')

    def log_message(self, format, *args):
        pass


def main():
    if len(sys.argv) not in (3, 5) or (len(sys.argv) == 5 and sys.argv[3] != '--log'):
        sys.exit(__doc__)
    site, port = sys.argv[1], int(sys.argv[2])
    if len(sys.argv) == 5:
        SiteHandler.log_file = sys.argv[4]
    # Compressed before the first visit asks, so that it waits for the network alone.
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            if os.path.splitext(name)[1] in TYPES.keys() - STORED:
                SiteHandler.compressed.get(path, os.stat(path))
    handler = lambda *args, **kwargs: SiteHandler(*args, directory=site, **kwargs)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    # Port 0 takes a free one.
    print(f'http://localhost:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == '__main__':
    main()
