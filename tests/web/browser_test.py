#!/usr/bin/env python3
"""The web page (make web) in a real browser: Debian's Chromium, headless, driven by chromium-driver
through Selenium. Its pictures are compared pixel for pixel with those the runner of the same build
makes from the same input; the frame rate is counted over 10 seconds, with the sound playing and with
the clock pacing a page has before the user clicks.

    browser_test.py --site build-web --runner build/headless/vexmir-run \
        --programs tests/data/programs --firmware resources/firmware/firmware.bin

Exits with 77 (skipped), saying why, when the page is not built or Chromium, its driver or Selenium is
missing. VEXMIR_CHROMIUM and VEXMIR_CHROMEDRIVER name a browser and a driver elsewhere than on PATH.
"""

import argparse
import base64
import http.server
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zlib

SKIPPED = 77
FRAME_WIDTH, FRAME_HEIGHT = 672, 216
options = None  # the command line


def skip(reason):
    print("web.browser skipped: " + reason)
    sys.exit(SKIPPED)


# ---- Pictures ------------------------------------------------------------------------------------------


def decode_png(data):
    """(width, height, rows of RGB bytes) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError("a PNG of a kind this test does not read")
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - step] if x >= step else 0
            up = previous[x]
            corner = previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        previous = line
        rows.append(bytes(line) if step == 3 else bytes(b for i, b in enumerate(line) if i % 4 != 3))
    return width, height, rows


def frame_of_screenshot(path):
    """The frame picture (672 x 216) of a runner's screenshot of format 3 (672 x 432, rows doubled)."""
    with open(path, "rb") as f:
        width, height, rows = decode_png(f.read())
    assert (width, height) == (FRAME_WIDTH, 2 * FRAME_HEIGHT), (width, height)
    return b"".join(rows[0::2])


def runner_pictures(steps, set_up=()):
    """The distinct frame pictures the runner shows over the 64 frames after `steps`, one every 8: every
    picture a cursor blinking at no more than 4 times a second shows."""
    with tempfile.TemporaryDirectory() as folder:
        shots = []
        command = [options.runner, "--option", "screenshotFormat=3", *set_up, *steps]
        for i in range(8):
            shots.append(os.path.join(folder, "shot%d.png" % i))
            command += ["--frames", "8", "--screenshot", shots[-1]]
        # A home of its own: no mo5.rom of this machine's user replaces the built-in firmware.
        environment = dict(os.environ, HOME=folder, XDG_DATA_HOME=os.path.join(folder, "data"))
        subprocess.run(command, cwd=folder, env=environment, check=True, capture_output=True)
        return {frame_of_screenshot(shot) for shot in shots}


def typed(keys):
    """Runner steps that press and let go the MO5 keys one after the other."""
    steps = []
    for key in keys:
        steps += ["--press", key, "--frames", "3", "--release", key, "--frames", "3"]
    return steps


BOOT = ["--frames", "150"]


# ---- A tape ----------------------------------------------------------------------------------------------


def k7_block(kind, data):
    """A K7 block: its leader, the synchronisation bytes, its type and length, its data and checksum."""
    return bytes([0x01] * 16 + [0x3C, 0x5A, kind, (len(data) + 2) & 0xFF]) + data + bytes([-sum(data) & 0xFF])


def machine_code_tape(name, address, code):
    """A tape of one MO5 machine-language file loaded at `address` and started there."""
    content = bytes([0x00]) + struct.pack(">HH", len(code), address) + code + bytes([0xFF, 0, 0]) + \
        struct.pack(">H", address)
    tape = k7_block(0x00, name.ljust(8).encode() + b"BIN" + bytes([2, 0, 0]))
    for at in range(0, len(content), 254):
        tape += k7_block(0x01, content[at:at + 254])
    return tape + k7_block(0xFF, b"")


# ---- The page's server ---------------------------------------------------------------------------------


class Site:
    """The page's files and the test's own, served from a folder of their own on a free local port;
    the paths asked for are kept."""

    def __init__(self, extra_files):
        self.folder = tempfile.mkdtemp(prefix="vexmir-site-")
        for name in os.listdir(options.site):
            shutil.copy(os.path.join(options.site, name), self.folder)
        for name, path in extra_files.items():
            shutil.copy(path, os.path.join(self.folder, name))
        self.requests = []
        site = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *arguments, **keywords):
                super().__init__(*arguments, directory=site.folder, **keywords)

            def do_GET(self):
                site.requests.append(self.path)
                super().do_GET()

            def log_message(self, *arguments):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        shutil.rmtree(self.folder, ignore_errors=True)


# ---- The browser ---------------------------------------------------------------------------------------


def find_program(variable, names):
    named = os.environ.get(variable)
    if named:
        return named if os.access(named, os.X_OK) else None
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    return None


def start_browser(webdriver, Service, downloads, sound=True):
    chromium = find_program("VEXMIR_CHROMIUM", ["chromium", "chromium-browser"])
    driver_program = find_program("VEXMIR_CHROMEDRIVER", ["chromedriver"])
    browser_options = webdriver.ChromeOptions()
    browser_options.binary_location = chromium
    profile = tempfile.mkdtemp(prefix="vexmir-profile-")
    # Without these the closed network of a test machine refuses Chromium's own connections.
    flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile, "--window-size=1000,900"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium refuses to run as root with its sandbox
    if sound:
        flags.append("--autoplay-policy=no-user-gesture-required")  # the sound plays without a click
    for flag in flags:
        browser_options.add_argument(flag)
    browser_options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                                      "download.prompt_for_download": False})
    driver = webdriver.Chrome(service=Service(driver_program), options=browser_options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    driver.profile = profile
    return driver


def stop_browser(driver):
    driver.quit()
    shutil.rmtree(driver.profile, ignore_errors=True)


class PageTest(unittest.TestCase):
    """One browser for every test; each test opens the page afresh (the browser's storage stays)."""

    @classmethod
    def setUpClass(cls):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        cls.webdriver, cls.Service = webdriver, Service
        cls.fixtures = tempfile.mkdtemp(prefix="vexmir-fixtures-")
        # The small program of the firmware's tests that shows its title and echoes the keys typed.
        with open(os.path.join(options.programs, "keys.bin"), "rb") as f:
            tape = machine_code_tape("KEYS", 0x3000, f.read())
        cls.tape = os.path.join(cls.fixtures, "keys.k7")
        with open(cls.tape, "wb") as f:
            f.write(tape)
        cls.site = Site({"keys.k7": cls.tape})
        cls.downloads = tempfile.mkdtemp(prefix="vexmir-downloads-")
        cls.driver = start_browser(webdriver, Service, cls.downloads)
        cls.boot = runner_pictures(BOOT)
        cls.help = runner_pictures(BOOT + typed(["H", "E", "L", "P", "ENTREE"]) + ["--frames", "50"])
        cls.program = runner_pictures(["--tape", cls.tape, "--frames", "100", "--autostart", "--frames", "300"])

    @classmethod
    def tearDownClass(cls):
        stop_browser(cls.driver)
        cls.site.close()
        shutil.rmtree(cls.downloads, ignore_errors=True)
        shutil.rmtree(cls.fixtures, ignore_errors=True)

    # -- the page --

    def open_page(self, query="", driver=None):
        driver = driver or self.driver
        driver.get(self.site.url + "index.html" + query)
        self.wait(lambda: driver.execute_script("return window.vexmir && window.vexmir.started"), driver=driver)

    def script(self, code, *arguments):
        return self.driver.execute_script(code, *arguments)

    def wait(self, condition, seconds=20, driver=None, what="the page"):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        self.fail("%s did not come within %d s" % (what, seconds))

    def emulated(self, driver=None):
        return (driver or self.driver).execute_script("return window.vexmir.emulatedSeconds()")

    def run_for(self, seconds):
        """Waits until the machine has run `seconds` more of its own time."""
        until = self.emulated() + seconds
        self.wait(lambda: self.emulated() >= until, seconds=seconds * 3 + 10, what="the machine's time")

    def canvas(self):
        url = self.script("return document.getElementById('screen').toDataURL('image/png')")
        width, height, rows = decode_png(base64.b64decode(url.split(",", 1)[1]))
        self.assertEqual((width, height), (FRAME_WIDTH, FRAME_HEIGHT))
        return b"".join(rows)

    def assert_shows(self, pictures, what):
        picture = self.canvas()
        if picture in pictures:
            return
        nearest = min(pictures, key=lambda p: sum(a != b for a, b in zip(p, picture)))
        differing = sum(nearest[i:i + 3] != picture[i:i + 3] for i in range(0, len(picture), 3))
        self.fail("the canvas is not %s: %d pixels differ from the runner's nearest picture" % (what, differing))

    def stored(self):
        """Waits until the page's writes to the browser's storage are done."""
        self.wait(lambda: not self.script("return window.vexmir.storing"), what="the browser's storage")

    def notices(self):
        return self.script("return document.getElementById('notices').innerText")

    def click(self, selector):
        self.script("document.querySelector(arguments[0]).click()", selector)

    def drop(self, name, data):
        self.script("""
            const bytes = Uint8Array.from(atob(arguments[1]), (c) => c.charCodeAt(0));
            const transfer = new DataTransfer();
            transfer.items.add(new File([bytes], arguments[0]));
            document.dispatchEvent(new DragEvent("drop", {dataTransfer: transfer, bubbles: true, cancelable: true}));
        """, name, base64.b64encode(data).decode())

    def downloaded(self, name):
        path = os.path.join(self.downloads, name)
        self.wait(lambda: os.path.exists(path) and not os.path.exists(path + ".crdownload"), what=name)
        with open(path, "rb") as f:
            data = f.read()
        os.remove(path)
        return data

    def type_keys(self, text):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.by import By
        screen = self.driver.find_element(By.ID, "screen")
        for key in text:
            ActionChains(self.driver).send_keys_to_element(screen, key).perform()

    # -- the tests --

    def test_boots_at_once_to_the_firmwares_prompt(self):
        self.open_page()
        self.run_for(3)
        self.assert_shows(self.boot, "the built-in firmware's prompt")
        self.assertNotIn(self.canvas(), self.help)

    def test_the_picture_follows_the_gamma_and_the_zoom_chosen(self):
        self.open_page()
        choose = "const s = document.getElementById(arguments[0]); s.value = arguments[1]; " \
                 "s.dispatchEvent(new Event('change'));"
        try:
            self.script(choose, "gamma", "4")
            self.script(choose, "zoom", "200")
            self.run_for(3)
            self.assert_shows(runner_pictures(BOOT, set_up=["--option", "gamma=4"]), "the prompt in the gamma chosen")
            self.assertNotIn(self.canvas(), self.boot)
            size = self.script("const c = document.getElementById('screen'); return [c.clientWidth, c.clientHeight]")
            self.assertEqual(size, [2 * FRAME_WIDTH, 4 * FRAME_HEIGHT])
            # Kept for the next visit.
            self.stored()
            self.open_page()
            self.assertEqual(self.script("return ['gamma', 'zoom'].map((id) => document.getElementById(id).value)"), ["4", "200"])
        finally:  # as they were, for the other tests
            self.script(choose, "gamma", "2")
            self.script(choose, "zoom", "100")
            self.stored()

    def test_page_up_and_page_down_put_the_picture_over_the_screen_and_back(self):
        from selenium.webdriver.common.keys import Keys
        self.open_page()
        whole = "return [document.fullscreenElement === document.getElementById('screen'), " \
                "document.getElementById('screen').clientWidth]"
        self.type_keys(Keys.PAGE_UP)
        self.wait(lambda: self.script(whole)[0], what="full screen")
        self.assertEqual(self.script(whole)[1], self.script("return window.innerWidth"))
        self.type_keys(Keys.PAGE_DOWN)
        self.wait(lambda: self.script(whole) == [False, FRAME_WIDTH], what="the page again")

    def test_typed_help_appears_as_the_runner_shows_it(self):
        from selenium.webdriver.common.keys import Keys
        self.open_page()
        self.run_for(3)
        self.type_keys("help" + Keys.RETURN)  # the keys of the places of H, E, L, P, Enter
        self.run_for(1.5)
        self.assert_shows(self.help, "HELP and its answer")

    def test_keys_go_by_their_place_whatever_they_type(self):
        # On a French keyboard the key left of Z types A; its place is the one a US keyboard calls Q,
        # and the MO5 key there is Q.
        self.open_page()
        self.run_for(3)
        self.script("""
            const screen = document.getElementById('screen');
            for (const type of ["keydown", "keyup"])
                screen.dispatchEvent(new KeyboardEvent(type, {code: "KeyQ", key: "a", bubbles: true}));
        """)
        self.run_for(1)
        self.assert_shows(runner_pictures(BOOT + typed(["Q"]) + ["--frames", "40"]), "the MO5's Q")

    def test_a_dropped_tape_loads_and_its_program_runs(self):
        self.open_page()
        self.run_for(2)
        with open(self.tape, "rb") as f:
            self.drop("keys.k7", f.read())
        self.run_for(6)
        self.assert_shows(self.program, "the program of the tape")
        self.assertNotIn(self.canvas(), self.boot)
        self.assertEqual(self.script("return document.getElementById('tape-name').textContent"), "keys.k7")

    def test_a_tape_named_in_the_address_loads_when_it_is_beside_the_page(self):
        self.open_page("?tape=keys.k7")
        self.run_for(6)
        self.assert_shows(self.program, "the program of the tape")

    def test_other_files_named_in_the_address_are_refused(self):
        cases = ["../keys.k7", "%2E%2E%2Fkeys.k7", "sub/keys.k7", "http://127.0.0.1:1/keys.k7", "//evil/keys.k7",
                 "keys.fd", "keys.k7?x", ".keys.k7", ""]
        for value in cases:
            with self.subTest(value=value):
                self.site.requests.clear()
                self.open_page("?tape=" + value)
                self.run_for(1)
                self.assertEqual(self.script("return document.getElementById('tape-name').textContent"), "")
                self.assertIn("tape=", self.notices())
                page = ("/index.html", "/vexmir-page.js", "/vexmir.css", "/vexmir.js", "/vexmir.wasm")
                asked = [path for path in self.site.requests if path.split("?")[0] not in page]
                self.assertEqual(asked, [], "a file was asked for")
        # A plain name of nothing beside the page is asked for, and its absence told.
        self.open_page("?tape=missing.k7")
        self.wait(lambda: "missing.k7" in self.notices(), what="the notice")
        self.assertIn("404", self.notices())

    def test_a_snapshot_downloaded_and_loaded_again_restores_the_screen(self):
        from selenium.webdriver.common.keys import Keys
        self.open_page()
        self.run_for(3)
        self.type_keys("help" + Keys.RETURN)
        self.run_for(1.5)
        self.assert_shows(self.help, "HELP and its answer")
        self.click("[data-download='3']")
        snapshot = self.downloaded("vexmir.mrx")
        self.click("#hard-reset")
        self.run_for(3)
        self.assert_shows(self.boot, "the prompt after the hard reset")
        self.drop("vexmir.mrx", snapshot)
        self.run_for(1)
        self.assert_shows(self.help, "HELP and its answer, restored")

    def test_a_screenshot_downloaded_is_the_picture_shown(self):
        self.open_page()
        self.run_for(3)
        self.click("#pause")
        self.wait(lambda: self.script("return document.getElementById('pause').getAttribute('aria-pressed')") == "true")
        self.click("[data-download='4']")
        width, height, rows = decode_png(self.downloaded("vexmir.png"))
        # The screenshot's size of the default format: the border kept, every second column.
        self.assertEqual((width, height), (FRAME_WIDTH // 2, FRAME_HEIGHT))
        shown = self.canvas()
        columns = b"".join(shown[y * FRAME_WIDTH * 3 + x * 6:y * FRAME_WIDTH * 3 + x * 6 + 3]
                           for y in range(FRAME_HEIGHT) for x in range(width))
        self.assertEqual(b"".join(rows), columns)
        self.assertIn(shown, self.boot)

    def test_gamepads_are_the_joysticks(self):
        self.open_page()
        self.script("""
            const buttons = Array.from({length: 17}, () => ({pressed: false, value: 0}));
            window.testPad = {index: 0, connected: true, mapping: "standard", axes: [0, 0, 0, 0], buttons};
            window.testPads = [window.testPad];
            Object.defineProperty(navigator, "getGamepads", {value: () => window.testPads, configurable: true});
            window.dispatchEvent(new Event("gamepadconnected"));
        """)
        ports = lambda: self.script("return window.vexmir.joysticks")
        self.run_for(0.2)
        rest = ports()
        self.assertEqual(rest & 0xFF, 0xFF)  # no direction pushed
        self.assertEqual(rest & 0xCC00, 0xCC00)  # no button down
        self.script("testPad.buttons[12].pressed = true; testPad.buttons[0].pressed = true;")  # up, fire
        self.wait(lambda: ports() != rest, what="the joystick's move")
        self.assertEqual(ports() & 0x01, 0)  # joystick 0 up
        self.assertEqual(ports() & 0x4000, 0)  # its fire
        self.script("testPad.buttons[12].pressed = false; testPad.axes[0] = 1;")  # the stick to the right
        self.wait(lambda: ports() & 0x09 == 0x01, what="the stick")
        self.script("window.testPads = [];")  # unplugged: back to the centre, fire up
        self.wait(lambda: ports() == rest, what="the joystick let go")

    def test_the_users_rom_is_kept_in_the_browser_until_it_is_forgotten(self):
        with open(options.firmware, "rb") as f:
            firmware = f.read()
        # The built-in firmware's image with another title: a system ROM the pictures tell apart.
        title = b"built-in firmware"
        self.assertIn(title, firmware)
        mine = firmware.replace(title, b"the user's own!!!", 1)
        folder = tempfile.mkdtemp(prefix="vexmir-rom-")
        try:
            paths = {"short": os.path.join(folder, "short.rom"), "mine": os.path.join(folder, "mo5.rom")}
            with open(paths["short"], "wb") as f:
                f.write(mine[:1000])
            with open(paths["mine"], "wb") as f:
                f.write(mine)
            own = runner_pictures(["--frames", "150"], set_up=["--rom", paths["mine"]])
            self.assertFalse(own & self.boot)
            from selenium.webdriver.common.by import By
            self.open_page()
            self.driver.find_element(By.ID, "rom-file").send_keys(paths["short"])
            self.wait(lambda: "16384" in self.notices(), what="the refusal")
            self.run_for(2)
            self.assert_shows(self.boot, "the built-in firmware, the short file refused")
            self.driver.find_element(By.ID, "rom-file").send_keys(paths["mine"])
            self.run_for(3)
            self.assert_shows(own, "the user's system ROM")
            # The next visit.
            self.stored()
            self.open_page()
            self.run_for(3)
            self.assert_shows(own, "the user's system ROM, on the next visit")
            self.click("#forget-rom")
            self.run_for(3)
            self.assert_shows(self.boot, "the built-in firmware once the ROM is forgotten")
            self.stored()
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def test_the_program_and_its_script_are_small(self):
        compressed = 0
        for name in ("vexmir.wasm", "vexmir.js"):
            with open(os.path.join(options.site, name), "rb") as f:
                compressed += len(zlib.compress(f.read(), 9))
        print("vexmir.wasm and vexmir.js: %d bytes compressed" % compressed)
        self.assertLessEqual(compressed, 1536 * 1024)

    def test_the_picture_comes_fifty_times_a_second_with_and_without_sound(self):
        self.measure_frame_rate(self.driver, "with the sound playing", sound=True)
        quiet = start_browser(self.webdriver, self.Service, self.downloads, sound=False)
        try:
            self.measure_frame_rate(quiet, "before the page's sound may start", sound=False)
        finally:
            stop_browser(quiet)

    def measure_frame_rate(self, driver, what, sound):
        self.open_page(driver=driver)
        time.sleep(2)
        state = "return [window.vexmir.framesShown, window.vexmir.emulatedSeconds(), performance.now()]"
        self.assertEqual(driver.execute_script("return window.vexmir.soundRunning"), sound)
        processes = chromium_processes(driver)
        frames0, emulated0, now0 = driver.execute_script(state)
        cpu0 = processor_seconds(processes)
        time.sleep(10)
        frames1, emulated1, now1 = driver.execute_script(state)
        cpu1 = processor_seconds(processes)
        seconds = (now1 - now0) / 1000
        rate = (frames1 - frames0) / seconds
        speed = (emulated1 - emulated0) / seconds
        page = 100 * (cpu1["renderer"] - cpu0["renderer"]) / seconds
        whole = 100 * (sum(cpu1.values()) - sum(cpu0.values())) / seconds
        print("%s: %.2f frames a second, %.3fx real time; the page's process %.1f%% of a core, Chromium in all "
              "%.1f%%" % (what, rate, speed, page, whole))
        self.assertGreater(rate, 48.5, what)
        self.assertLess(rate, 51.5, what)
        self.assertAlmostEqual(speed, 1.0, delta=0.03, msg=what)


# ---- Processor time of the browser's processes (figures, not checked: this host is shared) -----------


def chromium_processes(driver):
    """The processes under the driver's, by pid."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, ValueError, IndexError):
                continue
            children.setdefault(parent, []).append(int(entry))
    found, waiting = [], [driver.service.process.pid]
    while waiting:
        pid = waiting.pop()
        found.append(pid)
        waiting += children.get(pid, [])
    return found


def processor_seconds(processes):
    """User and system time of the processes, the renderers' apart."""
    ticks = os.sysconf("SC_CLK_TCK")
    totals = {"renderer": 0.0, "others": 0.0}
    for pid in processes:
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open("/proc/%d/cmdline" % pid) as f:
                renderer = "--type=renderer" in f.read()
        except OSError:
            continue
        totals["renderer" if renderer else "others"] += (int(fields[11]) + int(fields[12])) / ticks
    return totals


def main():
    global options
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--runner", required=True)
    parser.add_argument("--programs", required=True)
    parser.add_argument("--firmware", required=True)
    options, rest = parser.parse_known_args()
    for name in ("site", "runner", "programs", "firmware"):
        setattr(options, name, os.path.abspath(getattr(options, name)))
    if not os.path.exists(os.path.join(options.site, "vexmir.wasm")):
        skip("the web page is not built in %s (make web builds it)" % options.site)
    if not find_program("VEXMIR_CHROMIUM", ["chromium", "chromium-browser"]):
        skip("Chromium is not installed (scripts/install-deps.sh --web installs it)")
    if not find_program("VEXMIR_CHROMEDRIVER", ["chromedriver"]):
        skip("chromium-driver is not installed (scripts/install-deps.sh --web installs it)")
    try:
        import selenium  # noqa: F401
    except ImportError:
        skip("Selenium is not installed for %s (scripts/install-deps.sh --web installs python3-selenium)"
             % sys.executable)
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
