// The experiment's window in the browser edition, in headless Chromium, driven as a person would on a clock the test
// advances (?clock=virtual): its controls and keys, the pictures, the verdict, the runs of the model's table, bad
// values in the address, and the way to it from the end page.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { launch, open } = require('./browser.cjs');
const { fileUrl } = require('./site.cjs');
const { WindowSession } = require('./window-session.cjs');

const Caption = 'Experiment – Wann setzt die Spaltkaskade ein?';
const Form1 = 'Unterkritische Masse - keine Spaltkaskade möglich';
const ExpectedRuns = path.join(__dirname, '..', 'experiment', 'expected-runs.tsv');
const ExpectedShares = path.join(__dirname, '..', 'experiment', 'expected-shares.tsv');
// The nuclei's red and green, as the other windows paint them.
const Red = [192, 0, 0];
const Green = [0, 192, 0];
// Longer than any run takes.
const LongestRunMs = 30000;
// Longer than a series takes, in slices between frames.
const LongestSerieMs = 120000;

// The rows of a table of tab-separated values under its line of headings.
function tableRows(file) {
    return fs
        .readFileSync(file, 'utf8')
        .trim()
        .split('\n')
        .slice(1)
        .map((line) => line.split('\t'));
}

let browser;

before(async () => {
    browser = await launch();
    await Promise.all(browser.context.pages().map((page) => page.setViewportSize({ width: 1200, height: 760 })));
});

after(async () => {
    await browser?.close();
});

class Session extends WindowSession {
    static async open(query) {
        const session = new Session(await open(browser.context, `${fileUrl()}?${query}&clock=virtual`));
        await session.page.setViewportSize({ width: 1200, height: 760 });
        return session;
    }

    // Moves the clock on until the verdict shows. Before the run the same line shows what to try, until Start hides
    // it.
    async finishRun() {
        await this.node('VerdictLine').waitFor({ state: 'hidden' });
        for (let ms = 0; ms < LongestRunMs && !(await this.node('VerdictLine').isVisible()); ms += 1000)
            await this.advance(1000);
        assert.ok(await this.node('VerdictLine').isVisible(), 'the run ends with a verdict');
    }

    // How many pixels of each colour a canvas holds.
    count(name, colours) {
        return this.page.evaluate(
            ([name, colours]) => {
                // Read from a copy, so the page's own canvas is never read back.
                const canvas = document.querySelector(`[data-name="${name}"]`);
                const copy = document.createElement('canvas');
                copy.width = canvas.width;
                copy.height = canvas.height;
                const context = copy.getContext('2d', { willReadFrequently: true });
                context.drawImage(canvas, 0, 0);
                const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
                const counts = colours.map(() => 0);
                for (let i = 0; i < data.length; i += 4) {
                    colours.forEach((colour, c) => {
                        if (data[i] === colour[0] && data[i + 1] === colour[1] && data[i + 2] === colour[2])
                            ++counts[c];
                    });
                }
                return counts;
            },
            [name, colours],
        );
    }
}

test('the address opens the experiment with its settings, Start focused', async () => {
    const session = await Session.open('experiment&amount=80&density=2&seed=12345');
    assert.equal(await session.page.title(), Caption);
    assert.equal(await session.page.locator('.window:not([hidden]) h1').textContent(), Caption);
    assert.equal(await session.focus(), 'Start');
    assert.equal(await session.node('AmountSlider').inputValue(), '80');
    assert.equal(await session.node('AmountSlider').getAttribute('aria-label'), 'Menge: Anzahl der Kerne');
    assert.equal(await session.page.getByRole('combobox', { name: 'Dichte' }).inputValue(), 'doppelt verdichtet');
    assert.equal(await session.text('AmountValue'), '80 Kerne');
    assert.equal(await session.text('Seed'), 'Startwert 12345');
    assert.equal(await session.text('Split'), 'Gespaltene Kerne: 0 von 80');
    assert.ok(await session.page.locator('#notices').isHidden());
    await session.close();
});

// Each case: the address, the lines naming its bad values, and the window that opens, with the defaults.
for (const [query, lines, caption] of [
    ['experiment&amount=9999', ['Ungültige Menge: 9999 (ganze Zahl von 5 bis 500)'], Caption],
    ['experiment&seed=abc&amount=80', ['Ungültiger Startwert: abc (ganze Zahl von 0 bis 4294967295)'], Caption],
    [
        'experiment&amount=4&density=7&seed=-1',
        [
            'Ungültige Menge: 4 (ganze Zahl von 5 bis 500)',
            'Ungültige Dichte: 7 (ganze Zahl von 1 bis 3)',
            'Ungültiger Startwert: -1 (ganze Zahl von 0 bis 4294967295)',
        ],
        Caption,
    ],
    ['amount=80&seed=7', ['amount gilt nur zusammen mit experiment.', 'seed gilt nur zusammen mit experiment.'], Form1],
]) {
    test(`bad values in the address (${query}) are named above the window, which they leave uncovered`, async () => {
        const session = await Session.open(query);
        const notices = session.page.locator('#notices');
        assert.deepEqual(await session.page.locator('#notice p').allTextContents(), lines);
        assert.equal(await session.page.title(), caption);
        if (caption === Caption) {
            assert.equal(await session.node('AmountSlider').inputValue(), '50');
            assert.equal(await session.node('DensityChoice').inputValue(), 'normal');
        }
        const frame = session.page.locator('.window:not([hidden])');
        const [bar, before] = [await notices.boundingBox(), await frame.boundingBox()];
        assert.ok(bar.y + bar.height <= before.y, 'the notices cover the title bar');
        // The lesson's window is closed with the keyboard, the experiment's with the mouse.
        if (caption === Form1) await session.key('Escape');
        else await notices.getByRole('button', { name: 'Schließen' }).click();
        assert.ok(await notices.isHidden());
        const after = await frame.boundingBox();
        assert.ok(after.y < before.y && after.y >= 0, 'the window moves up into the room the notices left');
        await session.close();
    });
}

test('Tab goes round the buttons and controls; the keys move the slider and the list; Space presses Start', async () => {
    const session = await Session.open('experiment&amount=50&seed=1');
    const order = [];
    for (let i = 0; i < 8; ++i) {
        await session.key('Tab');
        order.push(await session.focus());
    }
    assert.deepEqual(order, [
        'RunSeries',
        'End',
        'AmountSlider',
        'DensityChoice',
        'EnrichmentChoice',
        'ShapeChoice',
        'ReflectorChoice',
        'Start',
    ]);
    await session.key('Shift+Tab');
    await session.key('ArrowDown');
    assert.equal(await session.node('ReflectorChoice').inputValue(), 'mit Reflektor');
    await session.key('ArrowUp');
    for (let i = 0; i < 3; ++i) await session.key('Shift+Tab');
    assert.equal(await session.focus(), 'DensityChoice');
    await session.key('ArrowDown');
    assert.equal(await session.node('DensityChoice').inputValue(), 'doppelt verdichtet');
    await session.key('Shift+Tab');
    assert.equal(await session.focus(), 'AmountSlider');
    await session.key('ArrowRight');
    assert.equal(await session.text('AmountValue'), '51 Kerne');
    await session.key('PageUp');
    assert.equal(await session.text('AmountValue'), '76 Kerne');
    assert.equal(await session.text('Split'), 'Gespaltene Kerne: 0 von 76');
    for (let i = 0; i < 5; ++i) await session.key('Tab');
    assert.equal(await session.focus(), 'Start');
    await session.key(' ');
    assert.equal(await session.text('Start'), 'Nochmal');
    await session.close();
});

test('the run: red nuclei turn green, the plot fills, and the verdict says how it ended', async () => {
    const session = await Session.open('experiment&amount=400&density=3&seed=2');
    const [red] = await session.count('Assembly', [Red]);
    // At least four flat red pixels inside the outline of each of the 400 nuclei.
    assert.ok(red > 400 * 4, `${red} red pixels for 400 nuclei`);
    assert.deepEqual(await session.count('History', [[0, 0, 255]]), [0]);
    await session.page.getByRole('button', { name: 'Start', exact: true }).click();
    await session.advance(600);
    const [, green] = await session.count('Assembly', [Red, Green]);
    assert.ok(green > 0, 'split nuclei are green');
    const [blue] = await session.count('History', [[0, 0, 255]]);
    assert.ok(blue > 0, 'the plot of fissions is drawn');
    await session.finishRun();
    assert.match(
        await session.text('VerdictLine'),
        /^Die Kaskade hat \d+ von 400 Kernen gespalten: Am Anfang löste jede Spaltung im Mittel \d,\d\d weitere aus; sie erlosch erst, als \d+ ungespalten übrig waren\.$/,
    );
    await session.close();
});

test('a small amount dies out, and the verdict says so', async () => {
    const session = await Session.open('experiment&amount=10&seed=2');
    await session.page.getByRole('button', { name: 'Start', exact: true }).click();
    await session.finishRun();
    assert.match(
        await session.text('VerdictLine'),
        /^Die Kaskade ist nach \d von 10 Kernen erloschen: Am Anfang löste jede Spaltung im Mittel nur 0,\d\d weitere aus, weniger als eine\.$/,
    );
    await session.close();
});

test("the same seed gives the same run as the model's table, fission for fission", async () => {
    for (const [amount, density, seed, fissions, , , , enrichment, reflector, shape, fuel] of tableRows(ExpectedRuns)) {
        const settings = `amount=${amount}&density=${density}&seed=${seed}&enrichment=${enrichment}&shape=${shape}`;
        const session = await Session.open(`experiment&${settings}${reflector === '1' ? '&reflector' : ''}`);
        await session.page.getByRole('button', { name: 'Start', exact: true }).click();
        await session.finishRun();
        assert.equal(
            await session.text('Split'),
            `Gespaltene Kerne: ${fissions} von ${fuel}`,
            `${settings}, reflector ${reflector}`,
        );
        await session.close();
    }
});

test('the Serie fills its curve in slices and shows the share at the current settings', async () => {
    const [, , , tookMost] = tableRows(ExpectedShares).find((row) => row.slice(0, 3).join(' ') === '50 1 77');
    const session = await Session.open('experiment&amount=50&seed=77');
    await session.page.getByRole('button', { name: 'Serie', exact: true }).click();
    await session.advance(40);
    assert.equal(await session.text('Share'), 'Serie läuft …');
    assert.ok(await session.node('RunSeries').isDisabled());
    for (let ms = 40; ms < LongestSerieMs && (await session.node('RunSeries').isDisabled()); ms += 400)
        await session.advance(400);
    assert.ok(await session.node('RunSeries').isEnabled(), 'the Serie ends, and Serie can be pressed again');
    // The same numbers as on the desktop.
    assert.equal(
        await session.text('Share'),
        `${tookMost} von 100 Läufen mit 50 Kernen wurden zur Kettenreaktion. k\u00a0am\u00a0Anfang: 1,33 (95\u00a0%: 1,25 bis 1,41)`,
    );
    const [blue] = await session.count('Curve', [[0, 0, 255]]);
    assert.ok(blue > 0, 'the curve is drawn');
    await session.close();
});

test("Speichern … downloads the Serie's table, the same as --series writes, and its plot as a PNG picture", async () => {
    const session = await Session.open('experiment&amount=50&seed=77');
    assert.ok(await session.node('Save').isDisabled(), 'nothing to save before a Serie');
    await session.page.getByRole('button', { name: 'Serie', exact: true }).click();
    for (let ms = 0; ms < LongestSerieMs && (await session.node('RunSeries').isDisabled()); ms += 400)
        await session.advance(400);
    const downloads = [];
    session.page.on('download', (download) => downloads.push(download));
    await session.page.getByRole('button', { name: 'Speichern …', exact: true }).click();
    for (let tries = 0; tries < 100 && downloads.length < 2; ++tries) await session.page.waitForTimeout(50);
    const byName = new Map(downloads.map((download) => [download.suggestedFilename(), download]));
    // Named after the Serie's shape, density and enrichment.
    const name = 'Serie-Scheibe-Dichte-1-100-Prozent';
    assert.deepEqual([...byName.keys()].sort(), [`${name}.csv`, `${name}.png`]);

    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kr-series-'));
    const headless = path.join(folder, 'headless.csv');
    const written = spawnSync(process.env.KR_PROGRAM, ['--series', headless, '--seed', '77', '--lang', 'de']);
    assert.equal(written.status, 0, String(written.stderr));
    const table = fs.readFileSync(await byName.get(`${name}.csv`).path());
    assert.ok(table.equals(fs.readFileSync(headless)), 'the page saves the table --series writes');
    fs.rmSync(folder, { recursive: true, force: true });

    // Drawn offscreen at twice the plot's size.
    const picture = fs.readFileSync(await byName.get(`${name}.png`).path());
    const { width, height } = await session.node('Curve').evaluate((node) => ({
        width: node.offsetWidth,
        height: node.offsetHeight,
    }));
    assert.deepEqual([picture.readUInt32BE(16), picture.readUInt32BE(20)], [2 * width, 2 * height]);
    await session.close();
});

// The verdicts in the other languages; with seed 5 at normal density, 22 nuclei split a few and die out, though k at
// the start is above one, and 150 take most.
const Verdicts = [
    [
        'en',
        'The chain reaction split 5 of 22 nuclei: at the start, each fission set off 1.33 others on average; then no ' +
            'neutron of a whole generation split a nucleus.',
        'The chain reaction split 142 of 150 nuclei: at the start, each fission set off 2.07 others on average; it ' +
            'died out only when 8 were left unsplit.',
    ],
    [
        'tr',
        'Zincirleme tepkime 22 çekirdekten 5 tanesini böldü: başlangıçta her fisyon ortalama 1,33 yeni fisyona yol ' +
            'açtı, sonra bütün bir kuşağın hiçbir nötronu artık çekirdek bölmedi.',
        'Zincirleme tepkime 150 çekirdekten 142 tanesini böldü: başlangıçta her fisyon ortalama 2,07 yeni fisyona ' +
            'yol açtı; ancak geriye 8 bölünmemiş çekirdek kaldığında sona erdi.',
    ],
    [
        'pl',
        'Reakcja łańcuchowa rozszczepiła 5 z 22 jąder: na początku każde rozszczepienie wywołało średnio 1,33 ' +
            'kolejnego rozszczepienia, potem żaden neutron całego pokolenia nie rozszczepił już jądra.',
        'Reakcja łańcuchowa rozszczepiła 142 z 150 jąder: na początku każde rozszczepienie wywołało średnio 2,07 ' +
            'kolejnego rozszczepienia; wygasła dopiero, gdy nierozszczepionych zostało 8.',
    ],
    [
        'uk',
        'Ланцюгова реакція поділила ядер: 5 з 22. Спочатку кожен поділ у середньому спричиняв 1,33 нового поділу, потім ' +
            'жоден нейтрон цілого покоління вже не поділив ядра.',
        'Ланцюгова реакція поділила ядер: 142 з 150. Спочатку кожен поділ у середньому спричиняв 2,07 нового поділу; вона ' +
            'згасла лише тоді, коли неподіленими лишилося ядер: 8.',
    ],
];

for (const [code, fewSplit, tookMost] of Verdicts) {
    test(`?lang=${code}: the verdict says how the run ended, in the language chosen`, async () => {
        for (const [amount, verdict] of [
            [22, fewSplit],
            [150, tookMost],
        ]) {
            const session = await Session.open(`experiment&lang=${code}&amount=${amount}&seed=5`);
            await session.page.locator('.window:not([hidden]) [data-name="Start"]').click();
            await session.finishRun();
            assert.equal(await session.text('VerdictLine'), verdict, `${amount} nuclei`);
            await session.close();
        }
    });
}

for (const how of ['click', 'Space']) {
    test(`after Serie by ${how} the focus stays beside it on Start, never on Ende`, async () => {
        const session = await Session.open('experiment&amount=50&seed=77');
        if (how === 'click') {
            await session.page.getByRole('button', { name: 'Serie', exact: true }).click();
        } else {
            await session.key('Tab');
            await session.key(' ');
        }
        await session.page.evaluate(() => krTest.drawn());
        assert.ok(await session.node('RunSeries').isDisabled());
        assert.equal(await session.focus(), 'Start');
        await session.close();
    });
}

test('paused, a focused slider keeps the right arrow', async () => {
    const session = await Session.open('experiment&amount=50&seed=1');
    await session.key(' ');
    await session.advance(200);
    await session.key('p');
    for (let i = 0; i < 3; ++i) await session.key('Tab');
    assert.equal(await session.focus(), 'AmountSlider');
    await session.key('ArrowRight');
    assert.equal(await session.text('AmountValue'), '51 Kerne');
    await session.close();
});

test('Ende leads to the end page, which offers the experiment again beside a new start', async () => {
    const session = await Session.open('experiment&amount=50');
    await session.page.getByRole('button', { name: 'Ende', exact: true }).click();
    await session.page.evaluate(() => krTest.drawn());
    const link = session.page.getByRole('link', { name: 'Selbst ausprobieren' });
    assert.ok(await link.isVisible());
    assert.ok(await session.page.getByRole('link', { name: 'Neu starten' }).isVisible());
    assert.match(await link.evaluate((node) => node.href), /\?experiment&clock=virtual$/);
    await link.click();
    await session.page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0);
    assert.equal(await session.page.title(), Caption);
    await session.close();
});

for (const closer of ['.close-box', '[data-name="End"]']) {
    test(`E in the first window opens the experiment, and closing it (${closer}) gives the keys back`, async () => {
        const { page, messages } = await open(browser.context, `${fileUrl()}?clock=virtual`);
        await page.keyboard.press('e');
        await page.evaluate(() => krTest.drawn());
        assert.equal(await page.title(), Caption);
        assert.ok(await page.locator('.window[data-name="Experiment"]').isVisible());
        const lessonInert = () => page.locator('.window[data-name="Form1"]').evaluate((frame) => frame.inert);
        assert.equal(await lessonInert(), true, 'the lesson behind the experiment takes no clicks');
        // Closed again, by its close box or by its End, it gives the keys back to the window it was opened over.
        await page.locator(`.window[data-name="Experiment"] ${closer}`).click();
        await page.evaluate(() => krTest.drawn());
        assert.equal(await page.title(), 'Unterkritische Masse - keine Spaltkaskade möglich');
        assert.equal(await lessonInert(), false);
        await page.keyboard.press('p');
        await page.evaluate(() => krTest.drawn());
        assert.equal(await page.locator('.window[data-name="Form1"] .badge').textContent(), 'Pause');
        await page.close();
        assert.deepEqual(messages, [], 'the browser console reported errors or warnings');
    });
}
