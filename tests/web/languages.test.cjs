// The page in every language the desktop speaks (texts.json, written by qt_frames from the desktop's windows): the
// same titles, labels and buttons, each label broken into the same lines at the same size, every text whole in its
// box; <html lang> naming the language; and for a code there is not, the German page with a note.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { launch, open } = require('./browser.cjs');
const { browserLabels } = require('./labels.cjs');
const { fileUrl } = require('./site.cjs');

const QtFramesDir =
    process.env.KR_QT_FRAMES || path.join(__dirname, '..', '..', 'build', 'default', 'tests', 'web', 'qt-frames');
const desktop = JSON.parse(fs.readFileSync(path.join(QtFramesDir, 'texts.json'), 'utf8'));

let browser;

before(async () => {
    browser = await launch();
});

after(async () => {
    await browser?.close();
});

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
    await page.evaluate(() => kettenreaktion.drawn());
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
    await page.evaluate(() => kettenreaktion.advance(20000));
    await press(page, 'Command3');
    assert.equal(await page.locator('#end p').first().textContent(), 'Програму завершено.');
    assert.equal(await page.locator('#end a').first().textContent(), 'Запустити знову');
    assert.equal(await page.title(), 'Kettenreaktion — завершено');
    assert.deepEqual(messages, [], 'the browser console reported errors or warnings');
    await page.close();
});
