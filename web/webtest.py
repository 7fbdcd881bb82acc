#!/usr/bin/env python3
"""Plays the browser build in headless Chromium through the DevTools protocol (scripts/web-test).

    web/webtest.py DIST [--shots DIR]

DIST is build-web/dist. Each check prints one line, "web-test: ok ..." or "web-test: FAILED ...",
and the figures come as "web-test: benchmark ..." lines (reported, never judged). The exit code
is 0 only when every check passed. Nothing waits a fixed time: every wait is for a console line
or a page state, with a generous deadline, so a slow shared machine only makes it slower. The
server and the browser it starts are stopped whatever happens.

The checks:
- `?autoplay&levels=2&seed=1` on a fresh profile wins stages 1 and 2 (the level lines);
- a reload with `?autoplay&levels=1&seed=1` plays stage 3: the save survived in IndexedDB;
- on another fresh profile, the home screen shows more than a blank canvas (a screenshot), and
  a touch swipe sent once the train waits at stage 1's first junction moves it on.
"""
import argparse
import base64
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import DevTools  # noqa: E402
from pngcheck import colour_spread  # noqa: E402

WIDTH, HEIGHT = 540, 960
LEVEL_LINE = re.compile(r"^level (\d+) (Stage|Gold) (\d+) (win|fail) ")
RUN_LINE = re.compile(r"^window run: (\d+) frames at (\d+)x(\d+), ([\d.]+) frames/s")
START_LINE = re.compile(r"^page: START on screen (\d+) ms after navigation")
# A run's own pace: two levels with their panels take a few minutes of play.
RUN_TIMEOUT = 900
START_TIMEOUT = 180

failures = []


def say(text):
    print(f"web-test: {text}", flush=True)


def check(ok, what, detail=""):
    say(("ok " if ok else "FAILED ") + what + (f" ({detail})" if detail else ""))
    if not ok:
        failures.append(what)
    return ok


def find_chromium():
    configured = os.environ.get("QUORBEL_CHROMIUM")
    if configured:
        return configured
    for name in ("chromium", "chromium-browser", "google-chrome", "google-chrome-stable"):
        path = shutil.which(name)
        if path:
            return path
    sys.exit("web-test: no chromium on PATH (install it, or name it in QUORBEL_CHROMIUM)")


class Server:
    def __init__(self, dist):
        here = os.path.dirname(os.path.abspath(__file__))
        self.process = subprocess.Popen([sys.executable, os.path.join(here, "serve.py"), dist, "0"],
                                        stdout=subprocess.PIPE, text=True, start_new_session=True)
        line = self.process.stdout.readline()
        match = re.match(r"serving (http://\S+)", line)
        if not match:
            self.stop()
            sys.exit(f"web-test: the file server did not start ({line.strip() or 'no output'})")
        self.url = match.group(1)

    def stop(self):
        stop_group(self.process)


class Browser:
    """Headless Chromium with WebGL drawn by SwiftShader, and no network beyond this machine."""

    def __init__(self, profile):
        flags = [
            "--headless=new", "--remote-debugging-port=0", f"--user-data-dir={profile}",
            # WebGL in a headless browser without a GPU: ANGLE on SwiftShader (without these the
            # canvas stays blank).
            "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            # Frames as fast as they can be drawn, so that the frame rate measures the page.
            "--disable-gpu-vsync", "--disable-frame-rate-limit",
            # A closed network: no background connections to refuse.
            "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--disable-default-apps", "--mute-audio", "--autoplay-policy=no-user-gesture-required",
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            f"--window-size={WIDTH},{HEIGHT}",
        ]
        # Chromium's sandbox does not start as root; users' runs keep it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        # Its output goes to a file (read for the DevTools address, and shown when it fails to
        # start), so that nothing it writes can ever fill a pipe and stall it.
        self.log_path = os.path.join(profile, "chromium.log")
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen([find_chromium(), *flags, "about:blank"], stdout=log, stderr=log,
                                            start_new_session=True)
        deadline = time.monotonic() + 90
        self.endpoint = None
        while time.monotonic() < deadline and self.endpoint is None and self.process.poll() is None:
            with open(self.log_path, errors="replace") as log:
                match = re.search(r"DevTools listening on (ws://\S+)", log.read())
            if match:
                self.endpoint = match.group(1)
            else:
                time.sleep(0.1)  # polling its log for the address; the deadline bounds the wait
        if self.endpoint is None:
            with open(self.log_path, errors="replace") as log:
                tail = log.read()[-2000:]
            self.stop()
            sys.exit("web-test: chromium did not open its DevTools port; its output ended:\n" + tail)
        self.tools = DevTools(self.endpoint)

    def stop(self):
        try:
            self.tools.close()
        except AttributeError:
            pass
        stop_group(self.process)


def stop_group(process):
    if process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout=15)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait(timeout=15)


class Page:
    """One tab in a browser context of its own (a fresh profile: its own IndexedDB)."""

    def __init__(self, browser, touch):
        self.tools = browser.tools
        self.context = self.tools.send("Target.createBrowserContext")["browserContextId"]
        target = self.tools.send("Target.createTarget", {"url": "about:blank", "browserContextId": self.context})
        self.session = self.tools.send("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True})[
            "sessionId"]
        self.lines = []
        self.exceptions = []
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": touch})
        if touch:
            self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def send(self, method, params=None, timeout=60):
        return self.tools.send(method, params, session=self.session, timeout=timeout)

    def _collect(self):
        for event in self.tools.take_events():
            if event.get("sessionId") != self.session:
                continue
            params = event.get("params", {})
            if event["method"] == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
                for line in text.splitlines():
                    self.lines.append(line)
            elif event["method"] == "Runtime.exceptionThrown":
                details = params.get("exceptionDetails", {})
                self.exceptions.append(details.get("exception", {}).get("description", details.get("text", "")))

    def open(self, query):
        self.lines = []
        self.exceptions = []
        self.send("Page.navigate", {"url": self.base + "index.html" + query})

    def wait_line(self, pattern, timeout, what, start=0):
        """The first console line from index `start` matching `pattern`, or None after `timeout`."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        seen = start
        while True:
            self._collect()
            for i in range(seen, len(self.lines)):
                match = regex.search(self.lines[i])
                if match:
                    return match
            seen = len(self.lines)
            if self.exceptions or time.monotonic() >= deadline:
                say(f"waited for {what}: " + (f"the page threw: {self.exceptions[0]}" if self.exceptions else
                                               f"not seen in {timeout} s"))
                tail = self.lines[-12:]
                for line in tail:
                    say(f"  console: {line}")
                return None
            self.tools.pump(0.5)

    def evaluate(self, expression):
        return self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})["result"].get("value")

    def screenshot(self, path=None):
        data = base64.b64decode(self.send("Page.captureScreenshot", {"format": "png"}, timeout=120)["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return data

    def swipe(self, start, end, steps=8):
        """A one-finger drag in page pixels (from the top-left), as a phone sends it."""
        def touch(kind, point):
            points = [] if kind == "touchEnd" else [{"x": point[0], "y": point[1], "id": 1}]
            self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

        touch("touchStart", start)
        for i in range(1, steps + 1):
            t = i / steps
            touch("touchMove", (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t))
            self.tools.pump(0.02)  # a finger's pace: the moves spread over frames, as a real swipe
        touch("touchEnd", end)

    def tap(self, point):
        self.swipe(point, point, steps=1)

    def close(self):
        try:
            self.tools.send("Target.disposeBrowserContext", {"browserContextId": self.context})
        except Exception:  # the browser may be gone already
            pass


def levels(lines):
    return [LEVEL_LINE.match(line).groups() for line in lines if LEVEL_LINE.match(line)]


def autoplay_checks(page, shots):
    page.open("?autoplay&levels=2&seed=1")
    start = page.wait_line(START_LINE.pattern, START_TIMEOUT, "START on the first load")
    if start:
        say(f"benchmark start_ms {start.group(1)} (START on screen after navigation, fresh load; target <= 1500)")
    if shots:
        page.wait_line(r"junction: the train goes on", RUN_TIMEOUT, "the train past its first junction")
        page.screenshot(os.path.join(shots, "web-run.png"))
        page.wait_line(r"^level 1 ", RUN_TIMEOUT, "the first level line")
        page.screenshot(os.path.join(shots, "web-result.png"))
    run = page.wait_line(RUN_LINE.pattern, RUN_TIMEOUT, "the end of the two-level run")
    played = levels(page.lines)
    check(run is not None and [(n, kind, result) for n, kind, _, result in played] ==
          [("1", "Stage", "win"), ("2", "Stage", "win")] and [s for *_, s, _ in played] == ["1", "2"],
          "?autoplay&levels=2&seed=1 wins stages 1 and 2", "; ".join(" ".join(p) for p in played) or "no level lines")
    if run:
        say(f"benchmark frames_per_second {run.group(4)} at {run.group(2)}x{run.group(3)} over "
            f"{run.group(1)} autoplayed frames (target >= 60)")
    kept = page.wait_line(r"^page: run ended, data kept", 120, "the data folder written to IndexedDB")

    if not kept:
        check(False, "a reload plays stage 3", "the first run's data was never kept")
        return
    page.open("?autoplay&levels=1&seed=1")
    again = page.wait_line(START_LINE.pattern, START_TIMEOUT, "START on the reload")
    if again:
        say(f"benchmark start_ms_reload {again.group(1)} (START on screen after navigation, second load)")
    run = page.wait_line(RUN_LINE.pattern, RUN_TIMEOUT, "the end of the one-level run")
    played = levels(page.lines)
    check(run is not None and [(kind, stage) for _, kind, stage, _ in played] == [("Stage", "3")],
          "a reload with ?autoplay&levels=1&seed=1 plays stage 3 (the save survived)",
          "; ".join(" ".join(p) for p in played) or "no level lines")


def home_and_swipe_checks(page, shots):
    page.open("")
    start = page.wait_line(START_LINE.pattern, START_TIMEOUT, "START on the home screen")
    if not check(start is not None, "the home screen comes up"):
        return
    shot = page.screenshot(os.path.join(shots, "web-home.png") if shots else None)
    distinct, share = colour_spread(shot)
    check(distinct >= 64 and share < 0.8, "the home screen shows more than a blank canvas",
          f"{distinct} colours, the commonest on {share:.0%} of the page")

    # The home screen's START button (the game's own layout: centred, low on the screen).
    mark = len(page.lines)
    page.tap((WIDTH / 2, HEIGHT * page_start_button()))
    waiting = page.wait_line(r"junction: the train waits for a swipe", 240, "the train waiting at stage 1's first junction", mark)
    if not check(waiting is not None, "the train stops at stage 1's first junction"):
        return
    # Towards the first branch offered: the game logs each one's bearing (degrees from straight
    # ahead, positive to the right) as the train arrives.
    bearings = [float(m.group(1)) for m in (re.search(r"key:\d+ .*angle:\s*(-?[\d.]+)", line)
                                            for line in page.lines[mark:]) if m]
    bearing = bearings[0] if bearings else 0.0
    way = ((0, -1) if abs(bearing) <= 65 else (1, 0) if 40 <= bearing <= 140 else
           (-1, 0) if -140 <= bearing <= -40 else (0, 1))
    centre = (WIDTH / 2, HEIGHT / 2)
    reach = HEIGHT / 4
    mark = len(page.lines)
    page.swipe(centre, (centre[0] + way[0] * reach, centre[1] + way[1] * reach))
    moved = page.wait_line(r"junction: the train goes on along branch", 60, "the train moving on after the swipe", mark)
    check(moved is not None, "a touch swipe at stage 1's first junction moves the train on")


def page_start_button():
    return 0.76


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dist")
    parser.add_argument("--shots", help="keep screenshots (home, a run, a result panel) in this folder")
    args = parser.parse_args()
    dist = os.path.abspath(args.dist)
    total = sum(os.path.getsize(os.path.join(dist, f)) for f in os.listdir(dist))
    say(f"benchmark page_bytes {total} ({total / 1048576:.2f} MiB, every file the page loads; target <= 10 MiB)")
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    profile = tempfile.mkdtemp(prefix="quorbel-web-test-")
    server = browser = None
    try:
        server = Server(dist)
        browser = Browser(profile)
        for checks, touch in ((autoplay_checks, True), (home_and_swipe_checks, True)):
            page = Page(browser, touch)
            page.base = server.url
            try:
                checks(page, args.shots)
            finally:
                page.close()
    finally:
        if browser:
            browser.stop()
        if server:
            server.stop()
        shutil.rmtree(profile, ignore_errors=True)
    if failures:
        say(f"{len(failures)} check(s) failed: " + "; ".join(failures))
        return 1
    say("every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
