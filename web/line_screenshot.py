"""Takes the README's picture of the line window on the web page: the page served from SITE,
in headless Chromium, opened on the scene of the entry to a side track at 40 km/h, the line
window alone, with the flashing lamps lit.

    /usr/bin/python3 web/line_screenshot.py SITE OUTPUT_PNG
"""
import subprocess
import sys
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

SCENE = "#trat=vjezd-odbocka-40"
# Every flashing lamp of the line's pictures lit at once.
ALL_LIT = """
const lamps = [...document.querySelectorAll('#line [data-look]')];
return lamps.length > 0 && lamps.every(l => l.dataset.look === '0' || l.dataset.lit === '1');"""


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    site, output = sys.argv[1], sys.argv[2]
    server = subprocess.Popen(
        ["/usr/bin/python3", str(Path(__file__).with_name("serve.py")), site, "0"],
        stdout=subprocess.PIPE, text=True)
    try:
        address = server.stdout.readline().split()[1]
        options = Options()
        options.add_argument("--headless=new")
        options.add_argument("--no-sandbox")
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": 760, "height": 1400, "deviceScaleFactor": 1, "mobile": False})
            driver.get(address + SCENE)
            WebDriverWait(driver, 30).until(lambda d: d.find_element("id", "line-body").is_displayed())
            # Taken again until the lamps were lit both before and after the picture.
            while True:
                WebDriverWait(driver, 30).until(lambda d: d.execute_script(ALL_LIT))
                driver.find_element("id", "line").screenshot(output)
                if driver.execute_script(ALL_LIT):
                    break
        finally:
            driver.quit()
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
