// The page on a phone, in headless Chromium taking itself for one with a touch screen. Held upright the windows,
// laid out for a wider screen, stay large enough to read; the page pans and zooms, and a line says that the phone
// suits them better turned. Turned, the windows fit the screen as in any browser.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { open, sharedBrowser } = require('./browser.cjs');
const { fileUrl } = require('./site.cjs');

const Upright = { width: 390, height: 844 };
const Turned = { width: 844, height: 390 };
const Hint = {
    de: 'Quer gehalten passt das Fenster besser auf den Bildschirm.',
    en: 'The window fits the screen better in landscape.',
};
// The close box's side in the page's own pixels at the window's own size.
const CloseBoxPx = 22;
// The smallest scale at which the windows' text can still be read.
const ReadableScale = 0.75;

const browser = sharedBrowser({ viewport: Upright, deviceScaleFactor: 3, isMobile: true, hasTouch: true });

// The close box's size on the screen, the hint's text if it shows, and whether the window is wider than the page.
function layout(page) {
    return page.evaluate(() => {
        const close = document.querySelector('.window:not([hidden]) .close-box').getBoundingClientRect();
        const frame = document.querySelector('.window:not([hidden])').getBoundingClientRect();
        const hint = document.getElementById('landscape-hint');
        return {
            closeBox: close.width,
            hint: hint.checkVisibility() ? hint.textContent : null,
            wider: frame.right > document.documentElement.clientWidth,
        };
    });
}

for (const code of ['de', 'en']) {
    test(`upright (?lang=${code}): the window stays readable, the page pans, and a line suggests turning the phone`, async () => {
        const { page, messages } = await open(browser.context, `${fileUrl()}?clock=virtual&lang=${code}`);
        const upright = await layout(page);
        assert.ok(upright.closeBox >= CloseBoxPx * ReadableScale, `a close box of ${upright.closeBox} px`);
        assert.equal(upright.hint, Hint[code]);
        assert.equal(upright.wider, true);
        // A finger drawn to the left brings the window's far side into view; two fingers spread zoom in.
        const session = await browser.context.newCDPSession(page);
        const touch = (type, x) =>
            session.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y: 400 }] });
        await touch('touchStart', 300);
        for (let x = 290; x >= 100; x -= 10) await touch('touchMove', x);
        await touch('touchEnd');
        await page.waitForFunction(() => visualViewport.pageLeft > 100);
        await session.send('Input.synthesizePinchGesture', { x: 200, y: 400, scaleFactor: 2, relativeSpeed: 800 });
        assert.ok(await page.evaluate(() => visualViewport.scale > 1.5), 'the page cannot be zoomed');

        await page.setViewportSize(Turned);
        // The page hears of the turn from its media query, a moment after the viewport changed.
        await page.waitForFunction(() => !matchMedia('(orientation: portrait)').matches);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
        const turned = await layout(page);
        assert.equal(turned.hint, null);
        assert.equal(turned.wider, false, 'turned, the window fits the screen');
        assert.deepEqual(messages, [], 'the browser console reported errors or warnings');
        await page.close();
    });
}
