// A tab with one of the extra windows (the experiment, the reactor) on a virtual clock, driven as a person would:
// its elements by name, keys, the clock advanced by the test, and a check that the page logged nothing wrong.
'use strict';

const assert = require('node:assert/strict');

class WindowSession {
    constructor({ page, messages }) {
        this.page = page;
        this.messages = messages;
    }

    node(name) {
        return this.page.locator(`.window:not([hidden]) [data-name="${name}"]`);
    }

    text(name) {
        return this.node(name).textContent();
    }

    async focus() {
        return this.page.evaluate(() => document.activeElement?.dataset.name);
    }

    async key(key) {
        await this.page.keyboard.press(key);
        await this.page.evaluate(() => krTest.drawn());
    }

    // Moves the clock on, and waits until the pictures are painted.
    async advance(ms) {
        await this.page.evaluate((delta) => krTest.advance(delta), ms);
        await this.page.evaluate(() => krTest.drawn());
    }

    async close() {
        await this.page.close();
        assert.deepEqual(this.messages, [], 'the browser console reported errors or warnings');
    }
}

module.exports = { WindowSession };
