#!/usr/bin/env python3
"""Drives "tessaform --lsp" as an editor does: initialize with a game folder, open a script, hover
an id the pack knows, shut down. Exits non-zero on a wrong or missing answer.
Usage: lsp_smoke.py COMMAND... GAME_FOLDER (the folder as the program sees it)"""
import json
import subprocess
import sys
import threading
import time

command, game = sys.argv[1:-1], sys.argv[-1]
SEP = "/" if game.startswith("/") else "\\"
proc = subprocess.Popen(command + ["--lsp"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
messages = []
lock = threading.Condition()


def reader():
    out = proc.stdout
    while True:
        length = None
        while True:
            line = out.readline()
            if not line:
                return
            if line == b"\r\n":
                break
            if line.lower().startswith(b"content-length:"):
                length = int(line.split(b":")[1])
        body = out.read(length)
        with lock:
            messages.append(json.loads(body.decode("utf-8")))
            lock.notify_all()


threading.Thread(target=reader, daemon=True).start()


def send(message):
    body = json.dumps(message, ensure_ascii=False).encode("utf-8")
    proc.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
    proc.stdin.flush()


def wait_for(test, seconds=60):
    deadline = time.time() + seconds
    with lock:
        while time.time() < deadline:
            for m in messages:
                if test(m):
                    return m
            lock.wait(1)
    sys.exit("no answer; got: %s" % json.dumps(messages, ensure_ascii=False)[:2000])


def uri(path):
    from urllib.parse import quote
    path = path.replace("\\", "/")
    return "file://" + quote(path) if path.startswith("/") else "file:///" + quote(path)


send({"jsonrpc": "2.0", "id": 1, "method": "initialize",
      "params": {"processId": None, "rootUri": uri(game + SEP + "scripts"), "capabilities": {},
                 "initializationOptions": {"tessaform": {"gameFolder": game}}}})
init = wait_for(lambda m: m.get("id") == 1)
assert "hoverProvider" in init["result"]["capabilities"], init
send({"jsonrpc": "2.0", "method": "initialized", "params": {}})
doc = uri(game + SEP + "scripts" + SEP + "a.zs")
send({"jsonrpc": "2.0", "method": "textDocument/didOpen",
      "params": {"textDocument": {"uri": doc, "languageId": "zenscript", "version": 1,
                                  "text": "val i = <minecraft:iron_ingot>;\n"}}})
# Hovers until the pack has been read (it is read in the background).
for attempt in range(60):
    send({"jsonrpc": "2.0", "id": 100 + attempt, "method": "textDocument/hover",
          "params": {"textDocument": {"uri": doc}, "position": {"line": 0, "character": 10}}})
    answer = wait_for(lambda m: m.get("id") == 100 + attempt)
    value = json.dumps(answer.get("result"), ensure_ascii=False)
    if "铁锭" in value:
        print("hover:", value)
        break
    time.sleep(1)
else:
    sys.exit("the hover never named the item: %s" % value)
send({"jsonrpc": "2.0", "id": 2, "method": "shutdown"})
wait_for(lambda m: m.get("id") == 2)
send({"jsonrpc": "2.0", "method": "exit"})
proc.stdin.close()
sys.exit(0 if proc.wait(timeout=30) == 0 else "the server did not end with 0")
