// The page as a screen reader and a keyboard user meet it, and as a small screen shows it: the accessibility tree
// with the desktop's strings (the same as tests/atspi reads from the desktop), the status told at most once a
// second, what the photograph covers hidden, the help as a modal dialog, the close box, the ring round the focused
// control, and the window scaled to fit the browser's window.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { open, sharedBrowser } = require('./browser.cjs');
const { decodePng } = require('./png.cjs');
const { Session } = require('./session.cjs');
const { fileUrl } = require('./site.cjs');

const Form1Caption = 'Unterkritische Masse - keine Spaltkaskade möglich';
const Form2Caption = 'Kritische Masse - die Spaltkaskade setzt ein';
const Title1 = 'Wenig spaltbares Material';
const Label1 = 'U-235-Kerne';
const Label2 =
    'Ein Atomkern zerfällt entweder spontan oder durch Neutroneneinfang und setzt dabei 2 oder 3 ' + 'Neutronen frei.';
const Title2 = 'Kritische Masse überschritten - die Spaltkaskade';
const Explanation2 =
    'Hier ist eine deutlich größere Menge an spaltbarem Uran vorhanden. Damit steigt die ' +
    'Wahrscheinlichkeit stark an, dass ein freigesetztes Neutron auf einen anderen Kern prallt und diesen spaltet. ' +
    'Die Spaltkaskade setzt ein!';
const Photograph = 'Foto einer Kernexplosion';
const PhotographDescription = 'Ein Feuerball steigt über einer Staubwolke auf.';
const PhotographStatus = 'Zu sehen ist ein Foto einer Kernexplosion.';
const Navy = [0, 0, 0x80];

const browser = sharedBrowser();

// The visible window's accessibility tree as Chromium gives it to a screen reader, one [role, name] a line in
// reading order, without the structure around them.
async function tree(session) {
    const snapshot = await session.page.locator('.window:not([hidden])').ariaSnapshot();
    return snapshot
        .split('\n')
        .map((line) => {
            const match = /^\s*- (\w+)(?: "((?:[^"\\]|\\.)*)")?(?: \[[^\]]*\])*:?\s?(.*)$/.exec(line);
            return match && [match[1], match[2] ?? match[3].replace(/^"|"$/g, '')];
        })
        .filter((entry) => entry && !['region', 'banner', 'group'].includes(entry[0]));
}

test("the windows read as the desktop's: headings, texts and buttons in screen order, the status, the photograph", async () => {
    const session = await Session.start(browser);
    const closeBox = ['button', 'Schließen'];
    assert.deepEqual(await tree(session), [
        ['heading', Form1Caption],
        closeBox,
        ['heading', Title1],
        ['paragraph', Label1],
        ['button', 'Start'],
        ['button', 'Weiter'],
        ['button', 'Ende'],
        ['status', '0 von 10 Kernen gespalten.'],
    ]);
    assert.equal(await session.page.locator(`h2:text-is("${Title1}")`).count(), 1, 'the headline is a heading');

    await session.press('Start');
    await session.at(1000);
    assert.deepEqual((await tree(session)).slice(2, 5), [
        ['heading', Title1],
        ['paragraph', Label1],
        ['paragraph', Label2],
    ]);

    await session.press('Weiter');
    await session.press('Start');
    // The buttons as they stand from left to right, which is not their tab order.
    assert.deepEqual(await tree(session), [
        ['heading', Form2Caption],
        closeBox,
        ['heading', Title2],
        ['paragraph', Explanation2],
        ['button', 'Nochmal'],
        ['button', 'Weiter'],
        ['button', 'Ende'],
        ['status', '0 von 34 Kernen gespalten.'],
    ]);
    await session.at(7200);
    // The photograph covers the texts; Weiter is hidden beneath it.
    assert.deepEqual(await tree(session), [
        ['heading', Form2Caption],
        closeBox,
        ['button', 'Nochmal'],
        ['button', 'Ende'],
        ['status', PhotographStatus],
        ['img', Photograph],
    ]);
    const image = session.page.getByRole('img', { name: Photograph, exact: true });
    assert.equal(await image.getAttribute('aria-description'), PhotographDescription);
    await session.close();
});

test('the status is the only live text that changes, told at most once a second', async () => {
    const session = await Session.start(browser);
    const live = await session.page.evaluate(() =>
        [...document.querySelectorAll('.window [aria-live], .window [role]')]
            .filter((node) => node.closest('.client'))
            .map((node) => `${node.className}:${node.getAttribute('role')}` + `:${node.getAttribute('aria-relevant')}`),
    );
    assert.deepEqual(
        live,
        ['texts:null:additions', 'status:status:null', 'pictures:null:additions'],
        'texts and pictures told as they appear, and the status',
    );
    await session.press('Start');
    assert.equal((await session.at(999)).status, '0 von 10 Kernen gespalten.');
    assert.equal((await session.at(1000)).status, '1 von 10 Kernen gespalten, 3 Neutronen unterwegs.');
    // The hit on Shape9 at 2800 ms is told a second later, not at once.
    assert.equal((await session.at(3799)).status, '1 von 10 Kernen gespalten, 3 Neutronen unterwegs.');
    assert.equal((await session.at(3800)).status, '2 von 10 Kernen gespalten, 5 Neutronen unterwegs.');
    await session.close();
});

// With the status being announced each second, a step while paused is the scene's all the same: at 2000 ms the
// announcer's second ends together with a tick.
test('a step while paused moves the neutrons by one tick', async () => {
    const running = await Session.start(browser);
    await running.press('Start');
    const neutron = (state) => [state.elements.Shape13.left, state.elements.Shape13.top];
    const afterTick = neutron(await running.at(2050));
    await running.close();

    const session = await Session.start(browser);
    await session.press('Start');
    const before = neutron(await session.at(1950));
    await session.key('p');
    await session.key('ArrowRight');
    const stepped = neutron(await session.state());
    assert.notDeepEqual(stepped, before);
    assert.deepEqual(stepped, afterTick);
    await session.close();
});

test('F1 opens the help as a modal dialog that takes the focus and gives it back', async () => {
    const session = await Session.start(browser);
    await session.key('F1');
    const dialog = await session.page.evaluate(() => {
        const help = document.getElementById('help');
        return [
            help.getAttribute('role'),
            help.getAttribute('aria-modal'),
            help.contains(document.activeElement),
            document.getElementById('desktop').inert,
        ];
    });
    assert.deepEqual(dialog, ['dialog', 'true', true, true]);
    assert.equal(await session.page.getByRole('dialog').getByText('Rechtsklick', { exact: true }).count(), 1);
    await session.key('x');
    const state = await session.state();
    assert.deepEqual([state.help, state.focus], [false, 'Command1']);
    await session.close();
});

for (const key of ['Enter', 'Space']) {
    test(`${key} on the close box closes the window`, async () => {
        const session = await Session.start(browser);
        await session.page.getByRole('button', { name: 'Schließen' }).focus();
        await session.key(key);
        const state = await session.state();
        assert.deepEqual([state.ended, state.title], [true, 'Kettenreaktion – beendet']);
        await session.close();
    });
}

function luminance([r, g, b]) {
    const linear = (c) => {
        const s = c / 255;
        return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

function contrast(a, b) {
    const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (light + 0.05) / (dark + 0.05);
}

// Large enough for either window at its own size, where a pixel is a pixel.
const UnscaledViewport = { width: 1400, height: 900 };

// Each control with the Tabs that bring the focus to it from the first one.
for (const [query, role, name, tabs] of [
    ['', 'button', 'Start', 1],
    ['experiment&', 'slider', 'Menge: Anzahl der Kerne', 3],
    ['experiment&', 'combobox', 'Dichte', 4],
]) {
    test(`the focused ${role} ${name} carries the desktop's ring: 3 px of navy inside its edge, at least 3:1 around`, async () => {
        const session = new Session(
            await open(browser.context, `${fileUrl()}?${query}clock=virtual`, UnscaledViewport),
        );
        for (let i = 0; i < tabs; ++i) await session.key('Tab');
        const box = await session.page.getByRole(role, { name, exact: true }).boundingBox();
        // The control with two pixels of the window around it.
        const picture = decodePng(
            await session.page.screenshot({
                clip: { x: box.x - 2, y: box.y - 2, width: box.width + 4, height: box.height + 4 },
            }),
        );
        const middleRow = Math.floor(picture.height / 2);
        const row = Array.from({ length: 8 }, (_, x) => picture.pixel(x, middleRow).slice(0, 3));
        const [outside, ring, face] = [row[0], row.slice(2, 5), row[6]];
        assert.ok(
            ring.every((pixel) => pixel.every((channel, i) => Math.abs(channel - Navy[i]) <= 2)),
            `3 px of navy from the edge: ${JSON.stringify(row)}`,
        );
        assert.ok(!row[5].every((channel, i) => Math.abs(channel - Navy[i]) <= 2), 'and no more');
        assert.ok(contrast(Navy, face) >= 3, `against the face ${face}`);
        assert.ok(contrast(Navy, outside) >= 3, `against the window ${outside}`);
        await session.close();
    });
}

// A school laptop's browser window, a small one, and the size where everything fits at its own size.
for (const viewport of [
    { width: 1366, height: 657 },
    { width: 1024, height: 640 },
    { width: 800, height: 600 },
]) {
    test(`at ${viewport.width} × ${viewport.height} the window is scaled down to fit, with nothing cut off`, async () => {
        const session = await Session.start(browser, undefined, viewport);
        await session.press('Start');
        await session.press('Weiter');
        const fit = await session.page.evaluate(() => {
            const frame = document.querySelector('.window:not([hidden])');
            const inside = (node) => {
                const box = node.getBoundingClientRect();
                return box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight;
            };
            const scroller = document.scrollingElement;
            return {
                frame: inside(frame),
                buttons: [...frame.querySelectorAll('button')].map(inside),
                scrolls: scroller.scrollWidth > innerWidth || scroller.scrollHeight > innerHeight,
                // Evenly: the client keeps its shape.
                ratio: (() => {
                    const box = frame.querySelector('.client').getBoundingClientRect();
                    return Math.abs(box.width / box.height - 894 / 759) < 0.01;
                })(),
            };
        });
        assert.deepEqual(fit, { frame: true, buttons: [true, true, true, true], scrolls: false, ratio: true });
        // The buttons still take their clicks where they are drawn.
        await session.press('Start');
        assert.equal((await session.at(300)).elements.Shape21.fill, 'rgb(0, 192, 0)');
        await session.close();
    });
}

test('at 1280 × 900 both windows stand at their own size, as before', async () => {
    const session = await Session.start(browser, undefined, { width: 1280, height: 900 });
    const size = async () => {
        const box = await session.page.locator('.window:not([hidden]) .client').boundingBox();
        const transform = await session.page
            .locator('.window:not([hidden])')
            .evaluate((frame) => frame.style.transform);
        return [box.width, box.height, transform];
    };
    assert.deepEqual(await size(), [880, 765, '']);
    await session.press('Start');
    await session.press('Weiter');
    assert.deepEqual(await size(), [894, 759, '']);
    await session.close();
});

test('handles the program never gave out are refused', async () => {
    const session = await Session.start(browser);
    const before = await session.state();
    await session.page.evaluate(() => {
        // The program's functions, as the page calls them.
        const program = globalThis.Module;
        for (const handle of [0, -1, 9999]) {
            program._kr_press(handle);
            program._kr_focus(handle);
            for (const key of ['Tab', ' ']) {
                program.ccall(
                    'kr_keyDown',
                    'boolean',
                    ['number', 'string', 'boolean', 'boolean', 'boolean'],
                    [handle, key, false, false, false],
                );
                program.ccall(
                    'kr_keyUp',
                    'boolean',
                    ['number', 'string', 'boolean', 'boolean'],
                    [handle, key, false, false],
                );
            }
            program._kr_clickAt(handle, 10, 10, false, 0);
            program._kr_close(handle);
            program._kr_chooseMenu(handle);
        }
        return krTest.drawn();
    });
    assert.deepEqual(await session.state(), before);
    await session.close();
});
