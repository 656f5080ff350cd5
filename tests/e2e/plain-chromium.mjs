// The system's /usr/bin/chromium, headless through playwright-core, as an ordinary English browser
// with no encoding preference and nothing that reaches the network by itself.
import { chromium } from 'playwright-core';

export function launchPlainChromium() {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    timeout: 60000,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--lang=en-US'],
  });
}
