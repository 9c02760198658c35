// The teacher's controls in the page as a person uses them: the menu opened by a right click and from the keyboard,
// each entry chosen doing what it says, keys held down, and a click in full screen landing where it is aimed.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { sharedBrowser } = require('./browser.cjs');
const { Session, neutronAfterTicks } = require('./session.cjs');

const MenuLines = [
    ['menuitem', 'Pause'],
    ['menuitem', 'Einzelschritt'],
    ['menuitemradio', 'Normal 1×'],
    ['menuitemradio', 'Zeitlupe ½'],
    ['menuitemradio', 'Zeitlupe ¼'],
    ['menuitemradio', 'Zeitlupe ⅛'],
    ['menuitemcheckbox', 'Vollbild'],
    ['menuitem', 'Tastenkürzel'],
    ['menuitem', 'Experiment …'],
    ['menuitem', 'Reaktor …'],
];

const browser = sharedBrowser();

// The open menu's entries: role, text without its key, and whether each is enabled and checked.
function menu(session) {
    return session.page.evaluate(() =>
        [...document.querySelectorAll('#menu [role^="menuitem"]')].map((entry) => ({
            role: entry.getAttribute('role'),
            text: entry.firstChild.textContent,
            enabled: entry.getAttribute('aria-disabled') !== 'true',
            checked: entry.getAttribute('aria-checked'),
            focused: entry === document.activeElement,
        })),
    );
}

async function openByRightClick(session) {
    const box = await session.page.locator('.window:not([hidden]) .client').boundingBox();
    await session.page.mouse.click(box.x + 300, box.y + 300, { button: 'right' });
    await session.page.evaluate(() => krTest.drawn());
}

const neutron = async (session) => {
    const state = await session.state();
    return [state.elements['Shape11(0)'].left, state.elements['Shape11(0)'].top];
};

test("a right click opens the teacher's menu with menu roles; Esc closes it and the focus goes back", async () => {
    const session = await Session.start(browser);
    await openByRightClick(session);
    const menuRole = await session.page
        .locator('#menu')
        .evaluate((node) => [node.getAttribute('role'), node.getAttribute('aria-label'), node.hidden]);
    assert.deepEqual(menuRole, ['menu', 'Unterrichtsmenü', false]);
    const entries = await menu(session);
    assert.deepEqual(
        entries.map(({ role, text }) => [role, text]),
        MenuLines,
    );
    assert.deepEqual(
        entries.map(({ enabled }) => enabled),
        [true, false, true, true, true, true, true, true, true, true],
        'a single step only while paused',
    );
    assert.deepEqual(
        entries.map(({ checked }) => checked),
        [null, null, 'true', 'false', 'false', 'false', 'false', null, null, null],
    );
    assert.ok(entries[0].focused, 'the first entry has the focus');
    await session.key('Escape');
    const state = await session.state();
    assert.deepEqual([state.menu, state.focus], [false, 'Command1']);
    await session.close();
});

for (const key of ['ContextMenu', 'Shift+F10']) {
    test(`${key} opens the menu, the arrows move in it, and Enter chooses`, async () => {
        const session = await Session.start(browser);
        await session.press('Start');
        await session.key(key);
        assert.equal((await session.state()).menu, true);
        // Down past the disabled step to the speeds, and up again from the top to the last entry.
        await session.key('ArrowDown');
        assert.equal((await menu(session)).find((entry) => entry.focused).text, 'Normal 1×');
        await session.key('ArrowDown');
        await session.key('Enter');
        const state = await session.state();
        assert.deepEqual([state.menu, state.badge, state.focus], [false, 'Zeitlupe ½', 'Command1']);
        await session.key(key);
        await session.key('ArrowUp');
        assert.equal((await menu(session)).find((entry) => entry.focused).text, 'Reaktor …');
        await session.key('Escape');
        await session.close();
    });
}

// Each entry chosen from a menu opened by a right click, with the clock at 150 ms after Start (a tick on its way).
const Entries = [
    [
        'Pause',
        [],
        async (session) => {
            assert.equal((await session.state()).badge, 'Pause');
            await session.page.evaluate(() => krTest.advance(500));
            assert.deepEqual(await neutron(session), neutronAfterTicks(1), 'nothing moves');
        },
    ],
    [
        'Fortsetzen',
        ['p'],
        async (session) => {
            assert.equal((await session.state()).badge, undefined);
            await session.page.evaluate(() => krTest.advance(100));
            assert.deepEqual(await neutron(session), neutronAfterTicks(2), 'the scene runs on');
        },
    ],
    [
        'Einzelschritt',
        ['p'],
        async (session) => {
            assert.deepEqual(await neutron(session), neutronAfterTicks(2), 'one tick');
            assert.equal((await session.state()).badge, 'Pause');
        },
    ],
    [
        'Zeitlupe ⅛',
        [],
        async (session) => {
            assert.equal((await session.state()).badge, 'Zeitlupe ⅛');
            await session.page.evaluate(() => krTest.advance(399));
            assert.deepEqual(await neutron(session), neutronAfterTicks(1), 'a tick every 800 ms');
            await session.page.evaluate(() => krTest.advance(1));
            assert.deepEqual(await neutron(session), neutronAfterTicks(2));
        },
    ],
    [
        'Normal 1×',
        ['-', '-'],
        async (session) => {
            assert.equal((await session.state()).badge, undefined);
        },
    ],
    [
        'Vollbild',
        [],
        async (session) => {
            await session.page.waitForFunction(() => document.fullscreenElement !== null);
            await session.key('F11');
            await session.page.waitForFunction(() => document.fullscreenElement === null);
        },
    ],
    [
        'Tastenkürzel',
        [],
        async (session) => {
            assert.equal((await session.state()).help, true);
            assert.ok(
                await session.page.evaluate(() => document.getElementById('help').contains(document.activeElement)),
            );
        },
    ],
];

for (const [entry, keys, check] of Entries) {
    test(`the menu's entry ${entry} does what it says`, async () => {
        const session = await Session.start(browser);
        await session.press('Start');
        await session.at(150);
        for (const key of keys) await session.key(key);
        await openByRightClick(session);
        // The entry's text is followed by its key.
        await session.page
            .locator('#menu [role^="menuitem"]')
            .filter({ hasText: new RegExp(`^${entry}`) })
            .click();
        await session.page.evaluate(() => krTest.drawn());
        assert.equal((await session.state()).menu, false);
        await check(session);
        await session.close();
    });
}

// Held down, a key repeats: Space and Enter press once, P pauses once, and - slows down on.
const Held = [
    ['Space', 1],
    ['Enter', 1],
    ['p', 1],
    ['-', 2],
];

for (const [key, times] of Held) {
    test(`${key} held down acts ${times === 1 ? 'once' : 'again as it repeats'}`, async () => {
        const session = await Session.start(browser);
        if (key === 'Space' || key === 'Enter') {
            // Two windows' worth of presses tell one press from two: the first presses Start, a second would
            // restart it. The neutron shows how long ago the last Start was.
            await session.key('Tab');
            await session.page.keyboard.down(key);
            await session.page.evaluate(() => krTest.advance(300));
            await session.page.keyboard.down(key);
            await session.page.evaluate(() => krTest.advance(300));
            await session.page.keyboard.up(key);
            await session.page.evaluate(() => krTest.drawn());
            const pressedOnce = await neutron(session);
            const fresh = await Session.start(browser);
            await fresh.press('Start');
            await fresh.at(600);
            assert.deepEqual(pressedOnce, await neutron(fresh), 'the animation runs from the first press');
            await fresh.close();
        } else {
            await session.page.keyboard.down(key);
            await session.page.keyboard.down(key);
            await session.page.keyboard.up(key);
            await session.page.evaluate(() => krTest.drawn());
            const state = await session.state();
            assert.equal(state.badge, key === 'p' ? 'Pause' : 'Zeitlupe ¼');
        }
        await session.close();
    });
}

// The Space that pressed Weiter comes up in the critical window, and a slow machine or a screen reader may mark the
// next press there as a repeat: it is the first press in that window all the same, and presses Start.
test('the first Space in the window Weiter opened presses Start', async () => {
    const session = await Session.start(browser);
    await session.press('Start');
    await session.key('Tab');
    await session.page.keyboard.down(' ');
    await session.page.evaluate(() => krTest.drawn());
    await session.page.keyboard.up(' ');
    assert.equal((await session.state()).window, 'Form2');
    await session.page.evaluate(() => {
        const press = new KeyboardEvent('keydown', { key: ' ', repeat: true, bubbles: true, cancelable: true });
        document.activeElement.dispatchEvent(press);
        return krTest.drawn();
    });
    assert.equal((await session.state()).elements.Command1.caption, 'Nochmal');
    await session.close();
});

test('the right arrow keeps its own meaning while the animation runs', async () => {
    const session = await Session.start(browser);
    await session.press('Start');
    const defaultPrevented = await session.page.evaluate(() => {
        const event = new KeyboardEvent('keydown', { key: 'ArrowRight', cancelable: true, bubbles: true });
        document.body.dispatchEvent(event);
        return event.defaultPrevented;
    });
    assert.equal(defaultPrevented, false);
    await session.close();
});

test("in full screen a click on the photograph lands where it is aimed, also beyond the window's own size", async () => {
    const session = await Session.start(browser);
    await session.press('Start');
    await session.press('Weiter');
    await session.press('Start');
    await session.at(7000);
    await session.key('F11');
    await session.page.waitForFunction(() => document.fullscreenElement !== null);
    const box = await session.page.locator('.window:not([hidden]) .client').boundingBox();
    assert.ok(box.width > 894 * 1.05, `scaled up: ${box.width} px`);
    // Near the bottom right corner of the client, further out than the window is wide at its own size.
    await session.page.mouse.click(box.x + box.width - 20, box.y + box.height - 20);
    await session.page.evaluate(() => krTest.drawn());
    assert.equal((await session.state()).ended, true);
    await session.close();
});

// A touch held on the photograph asks for the menu on a touch screen: with or without the menu it ends nothing, and
// only a tap or a click does. The touch's times are the page's own, so it is held for real.
const Touches = [
    ['a touch held', { heldMs: 800 }, false],
    ['a touch that opened the menu', { menu: true }, false],
    ['a tap', {}, true],
    ['a click', { mouse: true }, true],
];

for (const [name, { heldMs = 0, menu = false, mouse = false }, ends] of Touches) {
    test(`${name} on the photograph ${ends ? 'ends the program' : 'ends nothing'}`, async () => {
        const session = await Session.start(browser);
        await session.press('Start');
        await session.press('Weiter');
        await session.press('Start');
        await session.at(7000);
        const box = await session.page.locator('.window:not([hidden]) .client').boundingBox();
        const at = { clientX: box.x + 100, clientY: box.y + 100 };
        if (mouse) {
            await session.page.mouse.click(at.clientX, at.clientY);
        } else {
            const touch = (type) =>
                session.page.evaluate(
                    ([type, at]) => {
                        const target = document.elementFromPoint(at.clientX, at.clientY);
                        const init = { ...at, pointerType: 'touch', pointerId: 7, isPrimary: true, bubbles: true };
                        target.dispatchEvent(
                            type === 'contextmenu'
                                ? new MouseEvent(type, { ...at, bubbles: true, cancelable: true })
                                : new PointerEvent(type, init),
                        );
                    },
                    [type, at],
                );
            await touch('pointerdown');
            if (menu) await touch('contextmenu');
            await session.page.waitForTimeout(heldMs);
            await touch('pointerup');
        }
        await session.page.evaluate(() => krTest.drawn());
        assert.equal((await session.state()).ended, ends);
        await session.close();
    });
}
