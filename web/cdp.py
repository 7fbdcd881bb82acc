"""A small client of Chromium's DevTools protocol over one WebSocket (python3-websocket), enough
for scripts/web-test: commands to the browser or to one page's session, and the events they
raise, waited for with a deadline rather than a fixed sleep."""
import json
import time

import websocket


class DevToolsError(RuntimeError):
    pass


class DevTools:
    def __init__(self, url, timeout=30):
        self._ws = websocket.create_connection(url, timeout=timeout, suppress_origin=True)
        self._next_id = 0
        self._events = []

    def close(self):
        try:
            self._ws.close()
        except Exception:  # the browser may be gone already
            pass

    def _receive(self, deadline):
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            return None
        self._ws.settimeout(min(remaining, 5.0))
        try:
            return json.loads(self._ws.recv())
        except websocket.WebSocketTimeoutException:
            return None

    def send(self, method, params=None, session=None, timeout=60):
        """Runs one command and returns its result; events that come meanwhile are kept."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self._ws.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            reply = self._receive(deadline)
            if reply is None:
                continue
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise DevToolsError(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            if "method" in reply:
                self._events.append(reply)
        raise DevToolsError(f"{method}: no answer in {timeout} s")

    def pump(self, seconds):
        """Reads the events that come within `seconds` (returning early once one has come)."""
        message = self._receive(time.monotonic() + seconds)
        if message is not None and "method" in message:
            self._events.append(message)

    def take_events(self):
        events, self._events = self._events, []
        return events
