"""Takes the README's picture of the web page: the page served from SITE, in headless
Chromium, at 560 x 420 px, after the clicks that show caution at 60 km/h with the distant
signal.

    /usr/bin/python3 web/screenshot.py SITE OUTPUT_PNG
"""
import subprocess
import sys
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import Select, WebDriverWait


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
                                   {"width": 560, "height": 420, "deviceScaleFactor": 1, "mobile": False})
            driver.get(address)
            WebDriverWait(driver, 10).until(lambda d: d.find_element("id", "Form1").is_displayed())
            driver.find_element("id", "c4").click()
            Select(driver.find_element("id", "c3")).select_by_index(2)
            driver.find_element("id", "c9").click()
            # The picture shows the flashing lamp of the distant signal lit.
            WebDriverWait(driver, 5).until(
                lambda d: d.find_element("id", "p1").get_attribute("data-lit") == "1")
            time.sleep(0.05)
            driver.save_screenshot(output)
        finally:
            driver.quit()
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
