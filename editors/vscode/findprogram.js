// Which program runs the language server: the tessaform.path setting (a program, or the folder
// that holds it, as after unzipping the Windows build), else "tessaform" on the PATH. On Windows
// the name is looked for with the extensions PATHEXT lists (tessaform.exe), as a command prompt
// does. Kept apart from the extension so that it is tested without VS Code.
'use strict';

const fs = require('fs');
const path = require('path');

function isFile(p) {
  try {
    return fs.statSync(p).isFile();
  } catch {
    return false;
  }
}

function isFolder(p) {
  try {
    return fs.statSync(p).isDirectory();
  } catch {
    return false;
  }
}

// name in folder, with the separator the folder is written with (Windows takes both).
function join(folder, name) {
  if (/[\\/]$/.test(folder)) return folder + name;
  return folder + (folder.includes('\\') && !folder.includes('/') ? '\\' : '/') + name;
}

// The names a program called name may have on this system.
function candidates(name, platform, env) {
  if (platform !== 'win32' || path.win32.extname(name)) return [name];
  const exts = (env.PATHEXT || '.COM;.EXE;.BAT;.CMD').split(';').filter(Boolean);
  return exts.map((e) => name + e.toLowerCase()).concat([name]);
}

// The program's full path, or null when it is nowhere. setting: the tessaform.path setting.
function findProgram(setting, platform = process.platform, env = process.env) {
  const delimiter = platform === 'win32' ? ';' : ':';
  const wanted = (setting || '').trim().replace(/^"(.*)"$/, '$1') || 'tessaform';
  const exe = platform === 'win32' ? 'tessaform.exe' : 'tessaform';
  // A path: that program, or the program in that folder.
  if (wanted.includes('/') || (platform === 'win32' && wanted.includes('\\'))) {
    if (isFolder(wanted)) return isFile(join(wanted, exe)) ? join(wanted, exe) : null;
    for (const c of candidates(wanted, platform, env)) if (isFile(c)) return c;
    return null;
  }
  // A name: the first folder of the PATH that has it.
  const pathVar = env.PATH || env.Path || '';
  for (const folder of pathVar.split(delimiter)) {
    if (!folder) continue;
    const dir = folder.replace(/^"(.*)"$/, '$1');
    for (const c of candidates(wanted, platform, env)) {
      const full = join(dir, c);
      if (isFile(full)) return full;
    }
  }
  return null;
}

module.exports = { findProgram };
