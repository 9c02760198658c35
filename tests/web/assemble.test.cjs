// The page's assembler (hosts/web/assemble.py) in headless Chromium: scripts whose text holds what would end a script
// element early, or keep it from ending, run whole, and so do the scripts after them; the photograph comes whole.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { pathToFileURL } = require('node:url');
const { launch } = require('./browser.cjs');

const Root = path.join(__dirname, '..', '..');
const WebSources = path.join(Root, 'hosts', 'web');
const Python = process.env.KR_PYTHON || 'python3';

// Each case: what it is, JavaScript that pushes a value into window.ran, and that value.
const Cases = [
    ['an end tag in upper case', "window.ran.push('</SCRIPT>');", '</SCRIPT>'],
    ['an end tag in mixed case with a space', "window.ran.push('</ScRiPt >');", '</ScRiPt >'],
    ['an end tag in a comment', "// it quotes </script> and goes on\nwindow.ran.push('comment');", 'comment'],
    ['a template with an end tag', 'window.ran.push(`</script\t>`);', '</script\t>'],
    ['a comment opener before a start tag', "window.ran.push('<!--<script>');", '<!--<script>'],
    ['a comment opener in a Unicode regular expression', "window.ran.push(/<!--/u.test('<!--'));", true],
];

let browser;
let folder;

before(async () => {
    browser = await launch();
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kr-assemble-'));
});

after(async () => {
    await browser?.close();
    fs.rmSync(folder, { recursive: true, force: true });
});

// Assembles the real template and style around the given scripts, and returns the page's address.
function assemble(pageScript, program) {
    const write = (name, text) => {
        const file = path.join(folder, name);
        fs.writeFileSync(file, text);
        return file;
    };
    const font = write('font.woff2', '');
    // The smallest WebAssembly module: its magic number and version.
    const webAssembly = write('program.wasm', Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
    const page = path.join(folder, 'index.html');
    execFileSync(Python, [
        path.join(WebSources, 'assemble.py'),
        ...['--template', path.join(WebSources, 'index.html')],
        ...['--style', path.join(WebSources, 'page.css')],
        ...['--boot-script', path.join(WebSources, 'boot.js')],
        ...['--scripts', write('page.js', pageScript), write('controls.js', '')],
        ...['--program', write('program.js', program)],
        ...['--webassembly', webAssembly],
        ...['--font-regular', font, '--font-bold', font],
        ...['--picture', path.join(Root, 'assets', 'explosion.jpg')],
        ...['--output', page],
    ]);
    return pathToFileURL(page).href;
}

test('scripts holding end tags in any case and comment openers run whole, and so do the scripts after them', async () => {
    const pageScript = ["'use strict';", 'window.ran = [];', ...Cases.map(([, code]) => code)].join('\n');
    const expected = [...Cases.map(([, , value]) => value), 'program'];
    const page = await browser.context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(assemble(pageScript, "window.ran.push('program');"));
    await page.waitForFunction(() => window.ran?.includes('program'));
    assert.deepEqual(await page.evaluate(() => window.ran), expected, Cases.map(([what]) => what).join(', '));
    assert.deepEqual(errors, []);
    // The photograph, whole, as the page reads it.
    const picture = await page.evaluate(async () => {
        const image = new Image();
        image.src = await Boot.picture('explosion.jpg');
        await image.decode();
        return [image.naturalWidth, image.naturalHeight];
    });
    assert.deepEqual(picture, [1041, 760]);
    await page.close();
});
