// The page in every language the desktop speaks (texts.json, written by qt_frames from the desktop's windows): the
// same titles, labels and buttons, each label broken into the same lines at the same size, every text whole in its
// box; <html lang> naming the language; and for a code there is not, the German page with a note.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { open, sharedBrowser } = require('./browser.cjs');
const { browserLabels } = require('./labels.cjs');
const { fileUrl } = require('./site.cjs');

const QtFramesDir =
    process.env.KR_QT_FRAMES || path.join(__dirname, '..', '..', 'build', 'default', 'tests', 'web', 'qt-frames');
const desktop = JSON.parse(fs.readFileSync(path.join(QtFramesDir, 'texts.json'), 'utf8'));

const browser = sharedBrowser();

// The title and the buttons of the window the page shows, each with whether its text fits.
function browserWindow(page) {
    return page.evaluate(() => {
        const window = document.querySelector('.window:not([hidden])');
        const fits = (node) => node.scrollWidth <= node.clientWidth && node.scrollHeight <= node.clientHeight;
        const title = window.querySelector('.title-bar h1');
        const buttons = {};
        for (const button of window.querySelectorAll('.client button[data-name]'))
            buttons[button.dataset.name] = { caption: button.textContent, fits: fits(button) };
        return { caption: title.textContent, captionFits: fits(title), buttons };
    });
}

async function press(page, name) {
    await page.locator(`.window:not([hidden]) button[data-name="${name}"]`).click();
    await page.evaluate(() => krTest.drawn());
}

// Compares the window the page shows with the desktop's, its buttons in their state before (0) or after (1) Start.
async function compareWindow(page, expected, state, where) {
    const shown = await browserWindow(page);
    assert.equal(shown.caption, expected.caption, `${where}: the title`);
    assert.ok(shown.captionFits, `${where}: the title is cut off`);
    for (const [name, captions] of Object.entries(expected.buttons)) {
        assert.equal(shown.buttons[name].caption, captions[state], `${where}: ${name}`);
        assert.ok(shown.buttons[name].fits, `${where}: ${name} "${captions[state]}" is cut off`);
    }
}

test('the desktop speaks German, English, Turkish, Polish and Ukrainian', () => {
    assert.deepEqual(Object.keys(desktop).sort(), ['de', 'en', 'pl', 'tr', 'uk']);
});

for (const [code, windows] of Object.entries(desktop)) {
    test(`?lang=${code}: the page shows the desktop's texts, each whole in its box`, async () => {
        const { page, messages } = await open(browser.context, `${fileUrl()}?clock=virtual&lang=${code}`);
        assert.equal(await page.evaluate(() => document.documentElement.lang), code);
        assert.ok(await page.locator('#language-note').isHidden());
        for (const [form, expected] of Object.entries(windows)) {
            if (form === 'Form2') await press(page, 'Command2');
            await compareWindow(page, expected, 0, `${code} ${form}`);
            const labels = await browserLabels(page, { unhide: true });
            for (const [name, label] of Object.entries(expected.labels)) {
                const where = `${code} ${form} ${name}`;
                assert.equal(labels[name].text, label.text, where);
                assert.equal(labels[name].fontPx, label.fontPx, `${where}: set at another size than on the desktop`);
                assert.deepEqual(labels[name].lines, label.lines, `${where}: breaks its lines differently`);
                assert.ok(labels[name].fits, `${where}: the text does not fit its box`);
            }
            await press(page, 'Command1');
            await compareWindow(page, expected, 1, `${code} ${form} started`);
        }
        assert.deepEqual(messages, [], 'the browser console reported errors or warnings');
        await page.close();
    });
}

test('?lang=EN: codes are read in any case, as the desktop reads them', async () => {
    const { page } = await open(browser.context, `${fileUrl()}?clock=virtual&lang=EN`);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.ok(await page.locator('#notices').isHidden());
    await compareWindow(page, desktop.en.Form1, 0, 'EN Form1');
    await page.close();
});

// The experiment on a school laptop's screen, after a run that dies out and one that takes most of the nuclei, while
// its series runs and after it, with the widest numbers it shows: every label whole in its box, at its own size, and k
// written as the language writes it.
const LaptopViewport = { width: 1366, height: 657 };
// The size of the experiment's and the reactor's labels but the small ones, as the desktop draws them.
const TextPx = 16;
// The line on what the model simplifies is set small, as on the desktop.
const SmallLabels = { Simplification: 11 };
const LongestRunMs = 30000;
// k after a run, with two decimals, as each language writes them.
const Factor = { de: /: \d,\d\d$/, en: /: \d\.\d\d$/, tr: /: \d,\d\d$/, pl: /: \d,\d\d$/, uk: /: \d,\d\d$/ };

// The labels shown that are cut off, or set at another size than the desktop's (smallLabels, else TextPx); skipped
// names none.
async function labelOverflows(page, moment, smallLabels, skipped = []) {
    const found = [];
    for (const [name, label] of Object.entries(await browserLabels(page))) {
        if (!label.visible || skipped.includes(name)) continue;
        if (!label.fits || label.fontPx !== (smallLabels[name] ?? TextPx))
            found.push(`${moment}: ${name} at ${label.fontPx} px in ${label.lines.length} lines: ${label.text}`);
    }
    return found;
}

const experimentOverflows = (page, moment) => labelOverflows(page, moment, SmallLabels, ['Seed']);

for (const code of Object.keys(desktop)) {
    test(`?lang=${code}: the experiment's texts are whole in their boxes after a run and after a Serie, k in its numbers`, async () => {
        const found = [];
        // A run of each verdict, with the widest numbers and the settings the seed's line names; k and a series after two.
        for (const [settings, withSerie] of [
            ['amount=10&density=1&seed=2', true],
            ['amount=500&density=3&seed=2', true],
            ['amount=10&density=1&seed=4', false],
            ['amount=300&density=3&seed=6&enrichment=3', false],
            ['amount=500&density=1&seed=0&enrichment=90&reflector&shape=ball', false],
        ]) {
            const amount = new URLSearchParams(settings).get('amount');
            const { page, messages } = await open(
                browser.context,
                `${fileUrl()}?experiment&${settings}&lang=${code}&clock=virtual`,
                LaptopViewport,
            );
            const advance = async (ms) => {
                await page.evaluate((delta) => krTest.advance(delta), ms);
                await page.evaluate(() => krTest.drawn());
            };
            const verdict = page.locator('[data-name="VerdictLine"]');
            const serie = page.locator('[data-name="RunSeries"]');
            await page.locator('[data-name="Start"]').click();
            // Before the run the verdict's line shows what to try, until Start hides it.
            await verdict.waitFor({ state: 'hidden' });
            for (let ms = 0; ms < LongestRunMs && !(await verdict.isVisible()); ms += 1000) await advance(1000);
            assert.ok(await verdict.isVisible(), 'the run ends with a verdict');
            found.push(...(await experimentOverflows(page, `${amount} nuclei, after the run`)));
            if (!withSerie) {
                await page.close();
                continue;
            }
            assert.match(await page.locator('[data-name="Factor"]').textContent(), Factor[code]);
            await serie.click();
            await advance(0);
            found.push(...(await experimentOverflows(page, `${amount} nuclei, while the Serie runs`)));
            while (await serie.isDisabled()) await advance(1000);
            found.push(...(await experimentOverflows(page, `${amount} nuclei, after the Serie`)));
            assert.deepEqual(messages, [], 'the browser console reported errors or warnings');
            await page.close();
        }
        assert.deepEqual(found, []);
    });
}

// The reactor on a school laptop's screen, in the steps of a run with the rods out until the protection trips: every
// label whole in its box at the size the desktop gives it, as the desktop's own test of the reactor's texts demands.
const ReactorSmallLabels = {
    FuelNote: 11,
    DelayedNote: 11,
    TimeScaleNote: 11,
    ModeratorNote: 11,
    ModelNote: 11,
    Seed: 11,
};
const TripMs = 40000;

for (const code of Object.keys(desktop)) {
    test(`?lang=${code}: the reactor's texts are whole in their boxes at their own size, up to the protection's trip and after it`, async () => {
        const { page, messages } = await open(
            browser.context,
            `${fileUrl()}?reactor&rods=0&seed=1&lang=${code}&clock=virtual`,
            LaptopViewport,
        );
        const found = await labelOverflows(page, 'before Start', ReactorSmallLabels);
        await page.locator('[data-name="Start"]').click();
        const reason = page.locator('[data-name="ScramReason"]');
        for (let ms = 0; ms < TripMs && !(await reason.isVisible()); ms += 1000) {
            await page.evaluate(() => krTest.advance(1000));
            await page.evaluate(() => krTest.drawn());
            found.push(...(await labelOverflows(page, `${ms + 1000} ms after Start`, ReactorSmallLabels)));
        }
        assert.ok(await reason.isVisible(), 'the protection trips');
        assert.deepEqual(found, []);
        assert.deepEqual(messages, [], 'the browser console reported errors or warnings');
        await page.close();
    });
}

for (const asked of ['xx', '']) {
    test(`?lang=${asked}: the German page, with a note naming the code and the codes there are`, async () => {
        const { page, messages } = await open(browser.context, `${fileUrl()}?clock=virtual&lang=${asked}`);
        assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
        assert.ok(await page.locator('#language-note').isVisible());
        assert.equal(
            await page.locator('#language-note').textContent(),
            `Unbekannte Sprache: ${asked} (es gibt de, en, tr, pl, uk)`,
        );
        await compareWindow(page, desktop.de.Form1, 0, `${asked} Form1`);
        assert.deepEqual(messages, [], 'the browser console reported errors or warnings');
        await page.close();
    });
}

test('?lang=uk: the status, the close box, the help, the badge and the end page in Ukrainian', async () => {
    const { page, messages } = await open(browser.context, `${fileUrl()}?clock=virtual&lang=uk`);
    const shown = '.window:not([hidden])';
    assert.equal(await page.locator(`${shown} .status`).textContent(), 'Поділено 0 з 10 ядер.');
    assert.equal(await page.locator(`${shown} .close-box`).getAttribute('aria-label'), 'Закрити');
    assert.equal(await page.locator('#help-title').textContent(), 'Клавіатурні скорочення');
    assert.equal(await page.locator('#help dt').first().textContent(), 'P або Pause');
    assert.equal(await page.locator('#help dd').first().textContent(), 'Призупинити анімацію та відновити її');
    await page.keyboard.press('p');
    assert.equal(await page.locator(`${shown} .badge`).textContent(), 'Пауза');
    await page.keyboard.press('p');
    await press(page, 'Command1');
    await page.evaluate(() => krTest.advance(20000));
    await press(page, 'Command3');
    assert.equal(await page.locator('#end p').first().textContent(), 'Програму завершено.');
    assert.equal(await page.locator('#end a').first().textContent(), 'Запустити знову');
    assert.equal(await page.title(), 'Kettenreaktion — завершено');
    assert.deepEqual(messages, [], 'the browser console reported errors or warnings');
    await page.close();
});
