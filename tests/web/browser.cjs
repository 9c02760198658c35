// Starts Debian's Chromium headless and opens the browser edition in it, collecting what the page logs.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const ChromiumPath = process.env.KR_CHROMIUM || '/usr/bin/chromium';
// As root Chromium needs --no-sandbox; the others keep it from reaching out to the network, which is closed.
const ChromiumArgs = [
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
];
// Larger than the larger window with its frame, so both are shown whole.
const Viewport = { width: 960, height: 840 };

// The device is the viewport and what else the browser should take itself for, such as a phone with a touch screen.
async function launch(device = { viewport: Viewport }) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kr-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: ChromiumPath,
        headless: true,
        args: ChromiumArgs,
        ...device,
    });
    const close = async () => {
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
    };
    return { context, close };
}

// The browser the tests of one file share, launched before the first of them and closed after the last: call it at
// the file's top level. Its context is there once the first test runs.
function sharedBrowser(device = undefined) {
    // Required here, as the benchmarks take launch from this file outside the test runner.
    const { after, before } = require('node:test');
    let launched;
    before(async () => {
        launched = await launch(device);
    });
    after(async () => {
        await launched?.close();
    });
    return {
        get context() {
            return launched.context;
        },
    };
}

// Opens url in a new page for tests (?test, which gives the page its test interface, krTest), at the viewport's size
// if one is given, and waits for the program's first frame; messages collects the console's errors and warnings and
// the page's uncaught exceptions.
async function open(context, url, viewport = undefined) {
    const page = await context.newPage();
    if (viewport) await page.setViewportSize(viewport);
    const messages = [];
    page.on('console', (message) => {
        if (message.type() === 'error' || message.type() === 'warning')
            messages.push(`${message.type()}: ${message.text()}`);
    });
    page.on('pageerror', (error) => messages.push(`exception: ${error.message}`));
    await page.goto(url.includes('?') ? url.replace('?', '?test&') : `${url}?test`);
    await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0);
    return { page, messages };
}

module.exports = { launch, open, sharedBrowser, Viewport };
