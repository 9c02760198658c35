// The browser's frames against the desktop's: the manual's six moments, played in the page on its virtual clock
// and rendered offscreen by the desktop's windows (qt_frames), must agree on every nucleus's colour, every
// neutron's position within a pixel, which labels are shown, and where each label breaks its lines.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { launch, open } = require('./browser.cjs');
const { browserLabels } = require('./labels.cjs');
const { decodePng, readPng } = require('./png.cjs');
const { fileUrl } = require('./site.cjs');

const QtFramesDir =
    process.env.KR_QT_FRAMES || path.join(__dirname, '..', '..', 'build', 'default', 'tests', 'web', 'qt-frames');
// A shape this many pixels across or more is a nucleus; neutrons are 10 pixels across.
const NucleusPx = 20;
// A channel at most this bright counts as dark: a neutron's fill or an outline.
const DarkChannel = 0x40;
// Antialiasing may move a flat colour by a few steps.
const ColourTolerance = 8;
// How far around a neutron's circle its pixels are looked for.
const SearchMarginPx = 3;
// A pixel and its four neighbours, as offsets.
const Cross = [
    [0, 0],
    [1, 0],
    [-1, 0],
    [0, 1],
    [0, -1],
];

const frames = JSON.parse(fs.readFileSync(path.join(QtFramesDir, 'frames.json'), 'utf8'));
let browser;
let page;
let messages;

before(async () => {
    browser = await launch();
    ({ page, messages } = await open(browser.context, `${fileUrl()}?clock=virtual`));
});

after(async () => {
    await browser?.close();
});

// The most frequent colour in the middle half of a circle: its fill, whatever crosses it.
function fillOf(image, { left, top, width, height }) {
    const counts = new Map();
    for (let y = top + Math.floor(height / 4); y < top + Math.ceil((3 * height) / 4); ++y) {
        for (let x = left + Math.floor(width / 4); x < left + Math.ceil((3 * width) / 4); ++x) {
            const key = image.pixel(x, y).join(',');
            counts.set(key, (counts.get(key) ?? 0) + 1);
        }
    }
    return [...counts]
        .sort((a, b) => b[1] - a[1])[0][0]
        .split(',')
        .map(Number);
}

function isDark(image, x, y) {
    return (
        x >= 0 &&
        y >= 0 &&
        x < image.width &&
        y < image.height &&
        image.pixel(x, y).every((channel) => channel <= DarkChannel)
    );
}

// The centre of the dark pixels around a neutron whose four neighbours are dark too: a filled disc keeps its core,
// the one-pixel outline of a nucleus nearby drops out. Undefined when no such pixel is there.
function neutronCentre(image, { left, top, width, height }) {
    let count = 0;
    let sumX = 0;
    let sumY = 0;
    for (let y = top - SearchMarginPx; y < top + height + SearchMarginPx; ++y) {
        for (let x = left - SearchMarginPx; x < left + width + SearchMarginPx; ++x) {
            if (Cross.every(([dx, dy]) => isDark(image, x + dx, y + dy))) {
                ++count;
                sumX += x;
                sumY += y;
            }
        }
    }
    return count ? [sumX / count, sumY / count] : undefined;
}

function near(a, b, tolerance) {
    return a.every((value, i) => Math.abs(value - b[i]) <= tolerance);
}

// Brings the page to a frame's moment the way the desktop's pictures were taken: Weiter from the first window's
// last picture to the second window, Start before a window's first picture after Start.
const played = { window: 'Form1', started: false, startedAt: 0, now: 0 };

async function playTo(frame) {
    const press = (name) => page.getByRole('button', { name, exact: true }).click();
    if (frame.window !== played.window) {
        await press('Weiter');
        Object.assign(played, { window: frame.window, started: false });
    }
    if (frame.afterStart !== null) {
        if (!played.started) {
            await press('Start');
            Object.assign(played, { started: true, startedAt: played.now });
        }
        const target = played.startedAt + frame.afterStart;
        await page.evaluate((delta) => krTest.advance(delta), target - played.now);
        played.now = target;
    }
    await page.evaluate(() => krTest.drawn());
}

test("the frames list the manual's six moments", () => {
    assert.equal(frames.length, 6);
});

for (const frame of frames) {
    test(`${frame.picture}: the browser's frame agrees with the desktop's`, async () => {
        await playTo(frame);
        const desktop = readPng(path.join(QtFramesDir, frame.picture));
        const browserPicture = decodePng(await page.locator('.window:not([hidden]) .client').screenshot());
        assert.deepEqual([browserPicture.width, browserPicture.height], [desktop.width, desktop.height]);

        for (const [name, shape] of Object.entries(frame.shapes).filter(([, s]) => s.seen)) {
            if (shape.width >= NucleusPx) {
                const [inBrowser, onDesktop] = [fillOf(browserPicture, shape), fillOf(desktop, shape)];
                assert.ok(
                    near(inBrowser, onDesktop, ColourTolerance),
                    `${name} is ${inBrowser} in the browser and ${onDesktop} on the desktop`,
                );
            } else {
                const [inBrowser, onDesktop] = [neutronCentre(browserPicture, shape), neutronCentre(desktop, shape)];
                assert.ok(
                    inBrowser && onDesktop && near(inBrowser, onDesktop, 1),
                    `${name} is at ${inBrowser} in the browser and at ${onDesktop} on the desktop`,
                );
            }
        }

        const labels = await browserLabels(page);
        for (const [name, label] of Object.entries(frame.labels)) {
            assert.equal(labels[name].visible, label.visible, `${name} shown in one and not in the other`);
            if (!label.visible) continue;
            assert.deepEqual(labels[name].lines, label.lines, `${name} breaks its lines differently`);
            if (label.seen) {
                // The label's background, at its bottom right corner, where no text reaches.
                const [x, y] = [label.left + label.width - 2, label.top + label.height - 2];
                assert.ok(
                    near(browserPicture.pixel(x, y), desktop.pixel(x, y), ColourTolerance),
                    `${name}'s background differs`,
                );
            }
        }
        assert.deepEqual(messages, [], 'the browser console reported errors or warnings');
    });
}
