// The reactor's window in the browser edition, in headless Chromium, driven as a person would on a clock the test
// advances (?clock=virtual): the address and its bad values, the keys and the slider, the log it downloads, which is
// the desktop program's log of the same seed, its language, and the ways to it from the first window and the end page.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { launch, open } = require('./browser.cjs');
const { fileUrl } = require('./site.cjs');
const { WindowSession } = require('./window-session.cjs');

const Caption = 'Reaktor – die gesteuerte Kettenreaktion';
const Viewport = { width: 1200, height: 780 };

let browser;

before(async () => {
    browser = await launch({ viewport: Viewport });
});

after(async () => {
    await browser?.close();
});

class Session extends WindowSession {
    static async open(query) {
        return new Session(await open(browser.context, `${fileUrl()}?${query}&clock=virtual`, Viewport));
    }

    async press(name) {
        await this.node(name).click();
        await this.page.evaluate(() => krTest.drawn());
    }

    // The log as the page offers it for download.
    async savedLog() {
        const [download] = await Promise.all([this.page.waitForEvent('download'), this.press('Save')]);
        // Named after the moderator and where the rods stood at Start.
        assert.equal(download.suggestedFilename(), 'Reaktor-Verlauf-Wasser-Stäbe-75-Prozent.csv');
        return fs.readFileSync(await download.path(), 'utf8');
    }
}

test('the address opens the reactor with its settings', async () => {
    const session = await Session.open('reactor&rods=40&seed=5');
    assert.equal(await session.page.title(), Caption);
    assert.equal(await session.page.locator('.window:not([hidden]) h1').textContent(), Caption);
    assert.equal(await session.node('RodsSlider').inputValue(), '40');
    assert.equal(
        await session.node('RodsSlider').getAttribute('aria-label'),
        'Steuerstäbe: wie weit sie eingefahren werden sollen, in Prozent',
    );
    assert.equal(await session.text('RodsValue'), '40 %');
    assert.equal(await session.text('Seed'), 'Startwert 5');
    assert.ok(await session.page.locator('#notices').isHidden());
    await session.close();
});

test('bad values in the address are named above the window', async () => {
    const session = await Session.open('reactor&rods=150&moderator=oil');
    assert.deepEqual(await session.page.locator('#notice p').allTextContents(), [
        'Ungültige Stellung der Steuerstäbe: 150 (ganze Zahl von 0 bis 100)',
        'Ungültiger Moderator: oil (erlaubt: water, none)',
    ]);
    assert.equal(await session.page.title(), Caption);
    session.messages.length = 0;
    await session.close();
});

test('the arrows move the rods, up out and down in, also on the focused slider', async () => {
    const session = await Session.open('reactor&rods=55&seed=1');
    await session.press('Start');
    await session.key('ArrowUp');
    assert.equal(await session.node('RodsSlider').inputValue(), '50');
    await session.node('RodsSlider').focus();
    await session.key('ArrowDown');
    await session.key('ArrowDown');
    assert.equal(await session.node('RodsSlider').inputValue(), '60');
    await session.advance(2000);
    assert.match(await session.text('RodsStatus'), /^Steuerstäbe 60 % eingefahren/);
    await session.close();
});

test('the page runs what the desktop runs: the same seed gives the same log', async () => {
    const session = await Session.open('reactor&rods=75&seed=3');
    await session.press('Start');
    await session.advance(20000);
    const inPage = await session.savedLog();
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'kr-reactor-')), 'log.csv');
    execFileSync(process.env.KR_PROGRAM, [
        '--reactor',
        '--log',
        file,
        '--seconds',
        '20',
        '--seed',
        '3',
        '--rods',
        '75',
    ]);
    const native = fs.readFileSync(file, 'utf8');
    assert.equal(inPage.split('\n').length, 42 + 1);
    assert.equal(inPage, native);
    // The status line says what k and the measured power did.
    assert.match(await session.text('State'), /kritisch \(k . 1\) – die Leistung/);
    await session.close();
});

test('?lang=en: the reactor speaks English', async () => {
    const session = await Session.open('reactor&lang=en&rods=0&seed=2');
    assert.equal(await session.page.title(), 'Reactor – the controlled chain reaction');
    await session.press('Start');
    await session.advance(2000);
    assert.match(await session.text('State'), /^k is still being measured – /);
    await session.advance(1200);
    assert.match(await session.text('State'), /^(prompt )?supercritical \(k > 1\)/);
    await session.close();
});

test('R in the first window opens the reactor; the end page offers it beside the experiment', async () => {
    const { page, messages } = await open(browser.context, `${fileUrl()}?clock=virtual`, Viewport);
    await page.keyboard.press('r');
    await page.evaluate(() => krTest.drawn());
    assert.equal(await page.title(), Caption);
    assert.ok(await page.locator('.window[data-name="Reaktor"]').isVisible());
    await page.close();
    assert.deepEqual(messages, []);

    const session = await Session.open('reactor');
    await session.press('End');
    const link = session.page.getByRole('link', { name: 'Reaktor steuern' });
    assert.ok(await link.isVisible());
    assert.ok(await session.page.getByRole('link', { name: 'Selbst ausprobieren' }).isVisible());
    assert.match(await link.evaluate((node) => node.href), /\?reactor&clock=virtual$/);
    await session.close();
});
