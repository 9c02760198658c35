// A tab with the browser edition on a virtual clock, driven as a person would: clicks and keys on the page, with
// the clock advanced by the test, so every moment is exact and nothing is slept.
'use strict';

const assert = require('node:assert/strict');
const { open } = require('./browser.cjs');
const { fileUrl } = require('./site.cjs');

class Session {
    // Opens the page on a virtual clock in a new tab of the browser, at the viewport's size if one is given.
    static async start(browser, url = fileUrl(), viewport = undefined) {
        const opened = await open(browser.context, `${url}?clock=virtual`, viewport);
        return new Session(opened);
    }

    constructor({ page, messages: pageMessages }) {
        this.page = page;
        this.messages = pageMessages;
        this.startedAt = 0;
        this.now = 0;
    }

    // What the visible window shows: its name, the page's title, the focused element, and every element's state.
    state() {
        return this.page.evaluate(() => {
            const shown = document.querySelector('.window:not([hidden])');
            const elements = {};
            const client = shown?.querySelector('.client').getBoundingClientRect();
            for (const node of shown?.querySelectorAll('.client [data-name]') ?? []) {
                const style = getComputedStyle(node);
                const box = node.getBoundingClientRect();
                elements[node.dataset.name] = {
                    visible: !node.hidden,
                    fill: style.backgroundColor,
                    // Where it is drawn in the client area, however the page places it.
                    left: box.left - client.left,
                    top: box.top - client.top,
                    caption: node.textContent,
                    enabled: !node.disabled,
                };
            }
            return {
                window: shown?.dataset.name,
                title: document.title,
                focus:
                    document.activeElement === document.body
                        ? null
                        : (document.activeElement?.dataset.name ?? document.activeElement?.textContent),
                ended: !document.getElementById('end').hidden,
                badge: shown?.querySelector('.badge:not([hidden])')?.textContent,
                status: shown?.querySelector('[role="status"]')?.textContent,
                menu: !document.getElementById('menu').hidden,
                help: !document.getElementById('help').hidden,
                fullScreen: document.fullscreenElement !== null,
                elements,
            };
        });
    }

    async press(name) {
        await this.page.getByRole('button', { name, exact: true }).click();
        await this.page.evaluate(() => krTest.drawn());
        if (name === 'Start' || name === 'Nochmal') this.startedAt = this.now;
    }

    async key(key) {
        await this.page.keyboard.press(key);
        await this.page.evaluate(() => krTest.drawn());
    }

    // Moves the clock on to ms after the last Start.
    async at(ms) {
        const target = this.startedAt + ms;
        assert.ok(target >= this.now, `the clock cannot go back from ${this.now} to ${target} ms`);
        await this.page.evaluate((delta) => krTest.advance(delta), target - this.now);
        this.now = target;
        return this.state();
    }

    // Closes the page, which must not have logged any error or warning.
    async close() {
        await this.page.close();
        assert.deepEqual(this.messages, [], 'the browser console reported errors or warnings');
    }
}

// Where Shape11(0), a neutron of the first window's first fission, stands in the client area once the window's
// timer has ticked ticks times: the first tick puts it at (7000, 4700) twips, each further tick moves it by (20, 45)
// twips, and a pixel is 15 twips.
function neutronAfterTicks(ticks) {
    return [Math.round((7000 + 20 * (ticks - 1)) / 15), Math.round((4700 + 45 * (ticks - 1)) / 15)];
}

module.exports = { Session, neutronAfterTicks };
