#!/usr/bin/env python3
"""The web pages in headless Chromium, driven by Selenium, against `kronvikclock2 serve` on loopback.

    test_browser.py KRONVIKCLOCK2 WEB_TEST_SEED SOURCE_DIR

Signs in, watches the board follow punches made through the punch engine, checks that the CSV of
"My hours" carries the same records and totals as the `report` command's, pairs a tablet registered
with the `tablet` command and punches there by bar code, refuses forms of a session the server no
longer has or without their token, and looks at a page at a phone's width (the screenshot goes to the working folder, or to docs/web-phone.png with
HORAVANT_UPDATE_SCREENSHOT=1). Without Chromium it skips (exit 77),
unless HORAVANT_REQUIRE_SERVERS=1 asks for every test to run.
"""
import csv
import datetime
import io
import os
import re
import shutil
import socket
import sqlite3
import ssl
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

SKIP = 77
PROGRAM, SEED, SOURCE_DIR = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)


def chromium_parts():
    browser = shutil.which("chromium") or shutil.which("chromium-browser")
    driver = shutil.which("chromedriver")
    try:
        import selenium  # noqa: F401
    except ImportError:
        return None
    return (browser, driver) if browser and driver else None


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class TStation:
    """A station's settings and database below a temporary folder, and its web pages running."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="hv-web-")
        self.env = dict(os.environ,
                        XDG_CONFIG_HOME=os.path.join(self.root, "config"),
                        XDG_DATA_HOME=os.path.join(self.root, "data"),
                        XDG_CACHE_HOME=os.path.join(self.root, "cache"),
                        XDG_STATE_HOME=os.path.join(self.root, "state"),
                        QT_QPA_PLATFORM="offscreen")
        self.port = free_port()
        self.seed("setup")
        settings = os.path.join(self.root, "config", "Ostrelo")
        os.makedirs(settings, exist_ok=True)
        with open(os.path.join(settings, "KronvikClock2.ini"), "w", encoding="utf-8") as ini:
            ini.write("[General]\nDatabaseType=0\nDatabaseName=%s\nWizardStep=5\nAppLanguage=1\n"
                      "WebEnabled=1\nWebAddress=127.0.0.1\nWebPort=%d\n" % (os.path.join(self.root, "clock.db"), self.port))
        self.server = subprocess.Popen([PROGRAM, "serve"], env=self.env, stdout=subprocess.PIPE,
                                       stderr=subprocess.STDOUT, text=True)
        self.base = "https://127.0.0.1:%d" % self.port
        self.wait_until_listening()

    def seed(self, what):
        subprocess.run([SEED, self.root, what], env=self.env, check=True, timeout=120)

    def wait_until_listening(self):
        unverified = ssl.create_default_context()
        unverified.check_hostname = False
        unverified.verify_mode = ssl.CERT_NONE
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if self.server.poll() is not None:
                raise RuntimeError("serve ended: " + self.server.stdout.read())
            try:
                urllib.request.urlopen(self.base + "/signin", context=unverified, timeout=5).read()
                return
            except OSError:
                time.sleep(0.3)
        raise RuntimeError("serve did not answer within a minute")

    def report_csv(self, employee, first, last):
        out = os.path.join(self.root, "report.csv")
        subprocess.run([PROGRAM, "report", "--kind", "time", "--employees", str(employee), "--from", first,
                        "--to", last, "--language", "en", "-o", out], env=self.env, check=True, timeout=120,
                       stdout=subprocess.DEVNULL)
        with open(out, "rb") as written:
            return written.read()

    def tablet_status(self, *arguments):
        """Runs `kronvikclock2 tablet ...` on this station; its exit status and output."""
        done = subprocess.run([PROGRAM, "tablet", *arguments], env=self.env, timeout=120,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return done.returncode, done.stdout

    def tablet(self, *arguments):
        status, output = self.tablet_status(*arguments)
        if status != 0:
            raise RuntimeError("kronvikclock2 tablet %s: %d\n%s" % (" ".join(arguments), status, output))
        return output

    def register_tablet(self, name):
        """Registers a tablet; its key, read from what the command printed."""
        return re.search(r"^([0-9a-f]{64})$", self.tablet("register", name), re.MULTILINE).group(1)

    def newest_punch(self, employee):
        """The newest check record of the employee: check-in station's name, check-out station's name."""
        with sqlite3.connect(os.path.join(self.root, "clock.db")) as database:
            return database.execute(
                "SELECT I.STATIONNAME, O.STATIONNAME FROM CHECKRECORD R"
                " LEFT JOIN CHECKSTATIONS I ON I.STATIONID = R.CHECKINSTATIONID"
                " LEFT JOIN CHECKSTATIONS O ON O.STATIONID = R.CHECKOUTSTATIONID"
                " WHERE R.EMPLOYEEID = ? ORDER BY R.CHECKID DESC LIMIT 1", (employee,)).fetchone()

    def log(self):
        with open(os.path.join(self.root, "state", "Ostrelo", "KronvikClock2", "KronvikClock2.log"),
                  encoding="utf-8", errors="replace") as log:
            return log.read()

    def stop(self):
        self.server.terminate()
        try:
            self.server.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()
        shutil.rmtree(self.root, ignore_errors=True)


class TestWebPages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        cls.station = TStation()
        options = webdriver.ChromeOptions()
        for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--ignore-certificate-errors",
                         "--lang=en-US", "--window-size=1280,900"):
            options.add_argument(argument)
        options.binary_location = chromium_parts()[0]
        cls.browser = webdriver.Chrome(service=Service(chromium_parts()[1]), options=options)
        cls.browser.set_page_load_timeout(60)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.station.stop()

    def setUp(self):
        self.browser.delete_all_cookies()

    def sign_in(self, who, password):
        from selenium.webdriver.common.by import By
        self.browser.get(self.station.base + "/signin?lang=en")
        self.browser.find_element(By.NAME, "who").send_keys(who)
        self.browser.find_element(By.NAME, "password").send_keys(password)
        self.browser.find_element(By.CSS_SELECTOR, "form.signin button").click()

    def board_row(self, name):
        # Read in one go in the page: the board's script replaces its rows while it refreshes.
        rows = self.browser.execute_script(
            "return Array.from(document.querySelectorAll('#board tbody tr'),"
            " row => Array.from(row.cells, cell => cell.textContent));")
        return next((cells for cells in rows if cells and cells[0] == name), None)

    def test_board_follows_the_punches(self):
        from selenium.webdriver.support.ui import WebDriverWait
        self.sign_in("Ada Admin", "ada-pw")
        WebDriverWait(self.browser, 30).until(lambda b: b.current_url.endswith("/board"))
        self.assertEqual(self.board_row("Worker, Eve")[1], "In")
        # The punch engine checks Eve out at another station; the open board shows it by itself.
        self.station.seed("check-out")
        WebDriverWait(self.browser, 30).until(lambda b: (self.board_row("Worker, Eve") or ["", ""])[1] == "Out")

    def test_wrong_password_stays_on_the_sign_in_page(self):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.support.ui import WebDriverWait
        self.sign_in("Eve Worker", "not-her-password")
        error = WebDriverWait(self.browser, 30).until(lambda b: b.find_elements(By.CSS_SELECTOR, ".error"))
        self.assertIn("not right", error[0].text)
        self.assertTrue(self.browser.current_url.endswith("/signin"))

    def test_my_hours_csv_equals_the_report_command(self):
        from selenium.webdriver.support.ui import WebDriverWait
        self.sign_in("3003", "eve-pw")
        WebDriverWait(self.browser, 30).until(lambda b: b.current_url.endswith("/hours"))
        today = datetime.date.today()
        # Up to yesterday: today's punches belong to the board's test.
        first, last = (today - datetime.timedelta(days=30)).isoformat(), (today - datetime.timedelta(days=1)).isoformat()
        page = self.station.base + "/hours.csv?range=period&from=%s&to=%s" % (first, last)
        # The download through the browser's own session: fetched by the page's script context.
        body = self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "fetch(arguments[0], {credentials: 'same-origin'}).then(r => r.arrayBuffer())"
            ".then(b => done(Array.from(new Uint8Array(b))));", page)
        web_csv = bytes(body)
        self.assertEqual(web_csv, self.station.report_csv(3, first, last))
        rows = list(csv.reader(io.StringIO(web_csv.decode("utf-8-sig"))))
        self.assertEqual(rows[-1][1], "Total")
        # 9:00 to 17:30 against a working day of 8 hours: 8:00 regular, 0:30 extra.
        self.assertEqual(rows[-1][3:5], ["8:00", "0:30"])

    def pair_by_link(self, name):
        from selenium.webdriver.support.ui import WebDriverWait
        key = self.station.register_tablet(name)
        self.browser.get(self.station.base + "/pair?lang=en#" + key)
        WebDriverWait(self.browser, 30).until(lambda b: b.current_url.endswith("/tablet"))
        return key

    def punch_at_tablet(self, action, who):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys
        self.browser.find_element(By.CSS_SELECTOR, "input[name=action][value=%s]" % action).click()
        field = self.browser.find_element(By.NAME, "who")
        field.clear()
        # As a bar-code scanner types: the number, then Enter.
        field.send_keys(who + Keys.ENTER)

    def wait_for_answer(self, words):
        """Waits for the answer page of a form saying `words` (read in the page: it is being replaced)."""
        from selenium.common.exceptions import JavascriptException
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.browser, 30, ignored_exceptions=(JavascriptException,)).until(
            lambda b: words in b.execute_script(
                "return Array.from(document.querySelectorAll('main .notice, main .error'),"
                " answer => answer.textContent).join(' ');"))

    def test_tablet_punches_by_bar_code_at_its_own_station(self):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.support.ui import WebDriverWait
        key = self.pair_by_link("Front desk tablet")
        self.assertNotIn(key, self.browser.current_url)
        first = self.browser.find_element(By.ID, "clock-time").text
        WebDriverWait(self.browser, 10).until(lambda b: b.find_element(By.ID, "clock-time").text != first)
        self.punch_at_tablet("in", "5005")
        self.wait_for_answer("Checked In")
        self.assertEqual(self.station.newest_punch(5), ("Front desk tablet", None))
        self.punch_at_tablet("out", "5005")
        self.wait_for_answer("Checked Out")
        self.assertEqual(self.station.newest_punch(5), ("Front desk tablet", "Front desk tablet"))
        self.assertNotIn(key, self.station.log())
        self.assertIn("Front desk tablet (station", self.station.tablet("list"))
        status, output = self.station.tablet_status("register", "front desk TABLET")
        self.assertEqual(status, 1)
        self.assertIn("already registered", output)
        # Revoked on the server's computer, the tablet is sent back to pairing at its next page.
        self.station.tablet("revoke", "Front desk tablet")
        self.assertEqual(self.station.tablet_status("revoke", "Front desk tablet")[0], 3)
        self.assertEqual(self.station.tablet_status("register")[0], 2)
        self.browser.get(self.station.base + "/tablet")
        WebDriverWait(self.browser, 30).until(lambda b: "/pair" in b.current_url)
        self.assertIn("no longer registered", self.browser.find_element(By.CSS_SELECTOR, ".error").text)

    def test_forms_of_an_ended_session_or_without_their_token_are_refused(self):
        from selenium.webdriver.support.ui import WebDriverWait
        self.pair_by_link("Refusing tablet")
        before = self.station.newest_punch(5)
        # The session the page's form belongs to has ended (its cookie is gone): nothing is recorded.
        self.browser.delete_cookie("hv_session")
        self.punch_at_tablet("in", "5005")
        self.wait_for_answer("The form has expired")
        # A form without its token: refused as well.
        self.browser.get(self.station.base + "/tablet")
        self.browser.execute_script("document.querySelector('#punch input[name=token]').remove()")
        self.punch_at_tablet("in", "5005")
        self.wait_for_answer("The form has expired")
        self.assertEqual(self.station.newest_punch(5), before)
        # A signed-in page of a session the server no longer has sends back to signing in.
        self.sign_in("Ada Admin", "ada-pw")
        WebDriverWait(self.browser, 30).until(lambda b: b.current_url.endswith("/board"))
        self.browser.delete_cookie("hv_session")
        self.browser.add_cookie({"name": "hv_session", "value": "0" * 64, "secure": True, "httpOnly": True})
        self.browser.get(self.station.base + "/board")
        self.assertTrue(self.browser.current_url.endswith("/signin"))

    def test_a_page_at_a_phones_width(self):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.support.ui import WebDriverWait
        self.browser.set_window_size(390, 844)
        try:
            self.sign_in("Ada Admin", "ada-pw")
            WebDriverWait(self.browser, 30).until(lambda b: b.current_url.endswith("/board"))
            width = self.browser.execute_script("return document.documentElement.scrollWidth")
            inner = self.browser.execute_script("return window.innerWidth")
            self.assertLessEqual(width, inner, "the board does not fit a phone's width")
            self.assertTrue(self.browser.find_element(By.ID, "board").is_displayed())
            # docs/web-phone.png is refreshed on request only: a test run leaves the sources alone.
            folder = os.path.join(SOURCE_DIR, "docs") if os.environ.get("HORAVANT_UPDATE_SCREENSHOT") == "1" else "."
            self.browser.save_screenshot(os.path.join(folder, "web-phone.png"))
        finally:
            self.browser.set_window_size(1280, 900)


if __name__ == "__main__":
    if not PROGRAM:
        sys.exit("usage: test_browser.py KRONVIKCLOCK2 WEB_TEST_SEED SOURCE_DIR")
    if chromium_parts() is None:
        message = "Chromium, its driver or Selenium is missing (scripts/install-deps installs them)"
        if os.environ.get("HORAVANT_REQUIRE_SERVERS") == "1":
            sys.exit(message)
        print("SKIP: " + message)
        sys.exit(SKIP)
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
