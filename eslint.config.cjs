// ESLint's settings for the tree's JavaScript; tools/lint.sh runs it with the packages of tools/lint/package.json.
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
    { ignores: ['build/**'] },
    js.configs.recommended,
    {
        linterOptions: { reportUnusedDisableDirectives: 'error' },
        rules: {
            eqeqeq: 'error',
            'prefer-const': 'error',
            strict: ['error', 'global'],
        },
    },
    // The page's start, a classic script in the browser, which runs the others.
    {
        files: ['hosts/web/boot.js'],
        languageOptions: { sourceType: 'script', globals: globals.browser },
    },
    // The page's scripts, classic scripts in the browser that run one after another in the order hosts/web's
    // CMakeLists.txt gives: each names what it takes from the ones before it (/* global */) and what it offers
    // (/* exported */). The program's own script, after them all, reads the Module that start.js defines.
    {
        files: ['hosts/web/page/*.js'],
        languageOptions: { sourceType: 'script', globals: globals.browser },
    },
    // The tests and benchmarks of the browser edition run in Node, and hand functions to the page to run there.
    {
        files: ['**/*.cjs'],
        languageOptions: {
            sourceType: 'commonjs',
            globals: {
                ...globals.node,
                ...globals.browser,
                Boot: 'readonly',
                krTest: 'readonly',
                Module: 'readonly',
            },
        },
    },
];
