// The browser edition in headless Chromium, driven as a person would: clicks and keys on the page, with the page's
// clock made virtual (?clock=virtual) and advanced by the test, so every moment is exact and nothing is slept.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { launch } = require('./browser.cjs');
const { Session, neutronAfterTicks } = require('./session.cjs');
const { fileUrl, serve } = require('./site.cjs');

const Red = 'rgb(192, 0, 0)';
const Green = 'rgb(0, 192, 0)';
const Form1Caption = 'Unterkritische Masse - keine Spaltkaskade möglich';
const Form2Caption = 'Kritische Masse - die Spaltkaskade setzt ein';

let browser;
let server;

before(async () => {
    browser = await launch();
    server = await serve();
});

after(async () => {
    await browser?.close();
    await server?.close();
});

function visibleNames(state, prefix) {
    return Object.entries(state.elements)
        .filter(([name, element]) => name.startsWith(prefix) && element.visible)
        .map(([name]) => name)
        .sort();
}

for (const [origin, url] of [
    ['file://', () => fileUrl()],
    ['a web server', () => server.url],
]) {
    test(`from ${origin} the page shows the subcritical window in its start state`, async () => {
        const session = await Session.start(browser, url());
        const state = await session.state();
        assert.equal(state.window, 'Form1');
        assert.equal(state.title, Form1Caption);
        assert.equal(await session.page.locator('.window:not([hidden]) h1').textContent(), Form1Caption);
        assert.equal(state.focus, 'Command1');
        const { Command1, Command2, Command3, Shape4, Shape9 } = state.elements;
        assert.deepEqual([Command1.caption, Command1.enabled], ['Start', true]);
        assert.deepEqual([Command2.caption, Command2.enabled], ['Weiter', false]);
        assert.deepEqual([Command3.caption, Command3.enabled], ['Ende', false]);
        assert.deepEqual([Shape4.fill, Shape9.fill], [Red, Red]);
        assert.deepEqual(visibleNames(state, 'Label'), ['Label1', 'Label5']);
        assert.equal(visibleNames(state, 'Shape').length, 10, 'ten nuclei and no neutron');
        const client = await session.page.locator('.window:not([hidden]) .client').boundingBox();
        assert.deepEqual([client.width, client.height], [880, 765]);
        await session.close();
    });
}

// The page as shipped, opened without ?test: it runs on its real clock, and its ticks keep nothing for tests, such
// as how late each came.
test('opened without ?test the page has no test interface, and its ticks run', async () => {
    const page = await browser.context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(fileUrl());
    await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0);
    // Where the shapes stand once they stand otherwise than they stood before.
    const moved = (before) =>
        page
            .waitForFunction((earlier) => {
                const shapes = document.querySelectorAll('.window:not([hidden]) .shape:not([hidden])');
                const now = [...shapes].map((node) => node.style.transform).join();
                return now !== earlier && now;
            }, before)
            .then((handle) => handle.jsonValue());
    const standing = await moved('');
    await page.getByRole('button', { name: 'Start', exact: true }).click();
    // The press shows the neutron; the next move is a tick's.
    await moved(await moved(standing));
    assert.equal(await page.evaluate(() => typeof window.krTest), 'undefined');
    assert.deepEqual(errors, []);
    await page.close();
});

test('the subcritical window: Start, the first and the second fission, the texts, and Nochmal', async () => {
    const session = await Session.start(browser);
    await session.press('Start');
    let state = await session.at(50);
    assert.equal(state.elements.Command1.caption, 'Nochmal');
    assert.ok(state.elements.Command2.enabled && state.elements.Command3.enabled, 'Weiter and Ende enabled');
    assert.equal(state.elements.Shape4.fill, Red, 'nothing splits before the first tick');

    // The first tick at 100 ms splits Shape4 and sends its neutrons out from (7000, 4700) twips.
    state = await session.at(150);
    assert.equal(state.elements.Shape4.fill, Green);
    assert.deepEqual([state.elements['Shape11(0)'].left, state.elements['Shape11(0)'].top], neutronAfterTicks(1));
    assert.equal(state.elements.Shape9.fill, Red);
    assert.equal(state.elements.Label2.visible, false);
    assert.equal((await session.at(550)).elements.Label2.visible, true, 'the first text after the fifth tick');

    // Shape12 reaches Shape9 on the 28th tick: the second fission, whose neutrons appear a tick later.
    state = await session.at(2750);
    assert.deepEqual([state.elements.Shape9.fill, state.elements.Shape12.visible], [Red, true]);
    state = await session.at(2850);
    assert.deepEqual([state.elements.Shape9.fill, state.elements.Shape12.visible], [Green, false]);
    assert.equal(state.elements.Shape16.visible, false);
    state = await session.at(2950);
    assert.deepEqual(
        [state.elements.Shape16.visible, state.elements.Shape16.left, state.elements.Shape16.top],
        [true, 460, 467],
    );

    await session.press('Nochmal');
    state = await session.state();
    assert.deepEqual([state.elements.Shape4.fill, state.elements.Shape9.fill], [Red, Red]);
    assert.deepEqual([state.elements.Label2.visible, state.elements.Shape16.visible], [false, false]);
    // Timer1 runs on in its schedule, so its next tick comes 50 ms after this Nochmal, with the counter at 0 again.
    state = await session.at(60);
    assert.equal(state.elements.Shape4.fill, Green, 'the animation runs again from its start');
    assert.deepEqual([state.elements['Shape11(0)'].left, state.elements['Shape11(0)'].top], neutronAfterTicks(1));
    await session.close();
});

test('Weiter, the cascade, and the photograph covering the window with Nochmal and Ende above it', async () => {
    const session = await Session.start(browser);
    await session.press('Start');
    await session.at(1000);
    await session.press('Weiter');
    let state = await session.state();
    assert.deepEqual([state.window, state.title, state.focus], ['Form2', Form2Caption, 'Command1']);
    assert.equal(visibleNames(state, 'Shape').length, 34, 'thirty-four nuclei and no neutron');

    await session.press('Start');
    assert.equal((await session.at(300)).elements.Shape21.fill, Green, 'the first fission at 250 ms');
    // Timer2 starts on Timer1's seventh tick (1750 ms) and splits Shape26 and Shape9 on its first (1950 ms).
    state = await session.at(1900);
    assert.deepEqual([state.elements.Shape26.fill, state.elements.Shape41.visible], [Red, false]);
    state = await session.at(2000);
    assert.deepEqual([state.elements.Shape26.fill, state.elements.Shape9.fill], [Green, Green]);
    assert.deepEqual(
        [state.elements.Shape41.visible, state.elements.Shape41.left, state.elements.Shape41.top],
        [true, 552, 308],
    );
    assert.equal((await session.at(5700)).elements.Shape4.fill, Red);
    assert.equal((await session.at(5800)).elements.Shape4.fill, Green, "the first wave on Timer2's 20th tick");

    assert.equal((await session.at(6500)).elements.Image1.visible, false);
    state = await session.at(6600);
    assert.equal(state.elements.Image1.visible, true, 'the photograph 6.55 s after Start');
    assert.equal(state.elements.Command2.visible, false);
    const cover = await session.page.evaluate(async () => {
        const client = document.querySelector('.window:not([hidden]) .client').getBoundingClientRect();
        const frame = document.querySelector('.window:not([hidden])').getBoundingClientRect();
        const image = document.querySelector('.window:not([hidden]) .image');
        const box = image.getBoundingClientRect();
        const on = (name) => {
            const button = document
                .querySelector(`.window:not([hidden]) [data-name="${name}"]`)
                .getBoundingClientRect();
            return document.elementFromPoint(button.x + button.width / 2, button.y + button.height / 2).textContent;
        };
        const corners = [
            [client.left + 1, client.top + 1],
            [client.right - 1, client.bottom - 1],
        ];
        return {
            covers:
                box.left <= client.left &&
                box.top <= client.top &&
                box.right >= client.right &&
                box.bottom >= client.bottom,
            // Form2's Width and Height, which size the photograph, are the drawn frame's outer size.
            frameSize: [box.width, box.height].join(' × ') === [frame.width, frame.height].join(' × '),
            atCorners: corners.map(([x, y]) => document.elementFromPoint(x, y) === image),
            cursor: getComputedStyle(image).cursor,
            above: [on('Command1'), on('Command3')],
            // The picture itself, decoded whole, not an empty frame.
            picture: await image.decode().then(
                () => [image.naturalWidth, image.naturalHeight],
                () => 'not decoded',
            ),
        };
    });
    assert.deepEqual(cover, {
        covers: true,
        frameSize: true,
        atCorners: [true, true],
        cursor: 'crosshair',
        above: ['Nochmal', 'Ende'],
        picture: [1041, 760],
    });
    await session.close();
});

// Each way out, from a window where it can be taken; each leaves the end page and stops every timer.
const Exits = [
    ['Ende on the subcritical window', async (session) => session.press('Ende')],
    [
        'the close box of the subcritical window',
        async (session) => {
            await session.page.locator('.window:not([hidden]) .close-box').click();
        },
    ],
    [
        'Ende on the critical window',
        async (session) => {
            await session.press('Weiter');
            await session.press('Start');
            await session.press('Ende');
        },
    ],
    [
        'a click on the photograph',
        async (session) => {
            await session.press('Weiter');
            await session.press('Start');
            await session.at(7000);
            await session.page.locator('.window:not([hidden]) .image').click({ position: { x: 600, y: 100 } });
        },
    ],
];

for (const [name, exit] of Exits) {
    test(`${name} ends the program`, async () => {
        const session = await Session.start(browser);
        await session.press('Start');
        await exit(session);
        await session.page.evaluate(() => krTest.drawn());
        let state = await session.state();
        assert.equal(state.ended, true);
        assert.equal(state.window, undefined, 'no window is left');
        assert.equal(await session.page.locator('#end p').first().textContent(), 'Das Programm wurde beendet.');
        assert.equal(state.focus, 'Neu starten');
        assert.equal(state.title, 'Kettenreaktion – beendet', 'the end page has its own title');
        // No timer runs on: a hidden window's tick would show it again or change its elements.
        await session.page.evaluate(() => krTest.advance(20000));
        assert.equal((await session.state()).window, undefined);

        await session.page.getByRole('link', { name: 'Neu starten' }).click();
        await session.page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0);
        state = await session.state();
        assert.deepEqual([state.window, state.elements.Command1.caption, state.ended], ['Form1', 'Start', false]);
        await session.close();
    });
}

test('slow motion and its badge go on in the window Weiter opens', async () => {
    const session = await Session.start(browser);
    await session.press('Start');
    await session.key('-');
    await session.at(1000);
    await session.press('Weiter');
    const state = await session.state();
    assert.deepEqual([state.window, state.badge], ['Form2', 'Zeitlupe ½']);
    await session.close();
});

test('Tab moves the focus between the enabled buttons; Space and Enter press the focused one', async () => {
    const session = await Session.start(browser);
    const focus = async () => (await session.state()).focus;
    await session.key('Tab');
    assert.equal(await focus(), 'Command1', 'Start is the only button that can take the focus');
    await session.key('Space');
    assert.equal((await session.state()).elements.Command1.caption, 'Nochmal');
    const order = [];
    for (const key of ['Tab', 'Tab', 'Tab', 'Shift+Tab']) {
        await session.key(key);
        order.push(await focus());
    }
    assert.deepEqual(order, ['Command2', 'Command3', 'Command1', 'Command3']);
    await session.key('Shift+Tab');
    assert.equal(await focus(), 'Command2');
    await session.key('Enter');
    let state = await session.state();
    assert.deepEqual([state.window, state.focus], ['Form2', 'Command1']);
    await session.key('Enter');
    state = await session.state();
    assert.equal(state.elements.Command1.caption, 'Nochmal');
    // Form2's tab order runs Ende, Weiter, Start; Weiter stays disabled there.
    await session.key('Tab');
    assert.equal(await focus(), 'Command3');
    await session.close();
});

test('the classroom keys: P pauses, the right arrow steps, - and + slow down and speed up, F1 helps, F11 fills the screen', async () => {
    const session = await Session.start(browser);
    const neutron = async () => {
        const state = await session.state();
        return [state.elements['Shape11(0)'].left, state.elements['Shape11(0)'].top, state.badge];
    };
    const wait = (ms) => session.page.evaluate((delta) => krTest.advance(delta), ms);
    await session.press('Start');
    await session.at(150);
    const at = (ticks, badge) => [...neutronAfterTicks(ticks), badge];
    assert.deepEqual(await neutron(), at(1, undefined));
    await session.key('p');
    await wait(1000);
    assert.deepEqual(await neutron(), at(1, 'Pause'), 'nothing moves while paused');
    await session.key('ArrowRight');
    assert.deepEqual(await neutron(), at(2, 'Pause'), 'a single step serves one tick');
    await session.key('Pause');
    await wait(100);
    assert.deepEqual(await neutron(), at(3, undefined), 'the scene runs on from the step, not from the pause');

    await session.key('-');
    await wait(100);
    assert.deepEqual(await neutron(), at(3, 'Zeitlupe ½'), 'half speed: a tick every 200 ms');
    await wait(100);
    assert.deepEqual((await neutron()).slice(0, 2), neutronAfterTicks(4));
    await session.key('-');
    assert.equal((await session.state()).badge, 'Zeitlupe ¼');
    await session.key('+');
    await session.key('+');
    await wait(100);
    assert.deepEqual(await neutron(), at(5, undefined), 'normal speed again');

    await session.key('F1');
    assert.equal((await session.state()).help, true);
    await session.key('p');
    const state = await session.state();
    assert.deepEqual([state.help, state.badge], [false, undefined], 'a key closes the help and does nothing else');
    await session.key('F1');
    await session.page.mouse.click(10, 10);
    assert.equal((await session.state()).help, false, 'a click closes the help');

    await session.key('F11');
    await session.page.waitForFunction(() => document.fullscreenElement !== null);
    const box = await session.page.locator('.window:not([hidden]) .client').boundingBox();
    const viewport = session.page.viewportSize();
    assert.ok(box.width > 880 && box.height <= viewport.height, 'the window is scaled up to fill the screen');
    // A click still lands where it is aimed: Start, scaled, restarts the animation.
    await session.page.getByRole('button', { name: 'Nochmal', exact: true }).click();
    await session.page.evaluate(() => krTest.drawn());
    assert.equal((await session.state()).elements.Label2.visible, false);
    await session.key('F11');
    await session.page.waitForFunction(() => document.fullscreenElement === null);
    await session.close();
});
