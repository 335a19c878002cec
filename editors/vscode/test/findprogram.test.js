// How the extension finds the server program, on Linux and on Windows: the setting (a program or
// its folder) and the PATH, with Windows' extensions. Run by "npm test".
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { findProgram } = require('../findprogram');

const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaform-find-'));
const made = (rel) => {
  const full = path.join(root, rel);
  fs.mkdirSync(path.dirname(full), { recursive: true });
  fs.writeFileSync(full, '');
  return full;
};
const linux = made('bin/tessaform');
const windows = made('张三 zip/tessaform-1.0-windows-x64/tessaform.exe');
const windowsFolder = path.dirname(windows);
const other = path.join(root, 'empty');
fs.mkdirSync(other);

// [what, setting, platform, environment, expected]
const cases = [
  ['Linux: on the PATH', '', 'linux', { PATH: other + ':' + path.dirname(linux) }, linux],
  ['Linux: the setting names the program', linux, 'linux', { PATH: '' }, linux],
  ['Linux: the setting names its folder', path.dirname(linux), 'linux', { PATH: '' }, linux],
  ['Linux: nowhere', '', 'linux', { PATH: other }, null],
  ['Windows: tessaform.exe on the PATH', '', 'win32',
    { PATH: other + ';' + windowsFolder, PATHEXT: '.COM;.EXE;.BAT' }, windowsFolder + '/tessaform.exe'],
  ['Windows: Path spelt as Windows spells it', '', 'win32',
    { Path: windowsFolder }, windowsFolder + '/tessaform.exe'],
  ['Windows: the setting names the unzipped folder', windowsFolder, 'win32', {}, windowsFolder + '/tessaform.exe'],
  ['Windows: the setting in quotes, without .exe', '"' + windowsFolder + '/tessaform"', 'win32', {},
    windowsFolder + '/tessaform.exe'],
  ['Windows: nowhere', '', 'win32', { PATH: other }, null],
];
let failed = 0;
for (const [what, setting, platform, env, expected] of cases) {
  const got = findProgram(setting, platform, env);
  try {
    assert.strictEqual(got, expected);
  } catch {
    failed++;
    console.error(`FAIL ${what}: got ${got}, expected ${expected}`);
  }
}
fs.rmSync(root, { recursive: true, force: true });
if (failed) process.exit(1);
console.log(`findProgram: ${cases.length} cases passed`);
