// The grammar read as VS Code reads it (vscode-textmate with the Oniguruma regular expressions):
// each line of the table is tokenised, and the token holding the given text must carry the
// given scope. Run by "npm test" (scripts/vsix.sh runs it before making the .vsix).
'use strict';

const fs = require('fs');
const path = require('path');
const textmate = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

// [line, text of one token, a scope it must have]
const cases = [
  ['if (a && b) {}', '&&', 'keyword.operator.zenscript'],
  ['if (a || b) {}', '||', 'keyword.operator.zenscript'],
  ['val x = a ?? b;', '??', 'keyword.operator.zenscript'],
  ['val n = a?.b;', '?.', 'keyword.operator.zenscript'],
  ['x += 2;', '+=', 'keyword.operator.zenscript'],
  ['if (list has item) {}', 'has', 'keyword.control.zenscript'],
  ['for i in 0 .. 3 {}', 'in', 'keyword.control.zenscript'],
  ['#reloadable', 'reloadable', 'keyword.control.directive.zenscript'],
  ['#priority 10', 'priority', 'keyword.control.directive.zenscript'],
  ['#modloaded thermalexpansion', 'modloaded', 'keyword.control.directive.zenscript'],
  ['# just a note', '# just a note', 'comment.line.number-sign.zenscript'],
  ['val a = 1; // note', '// note', 'comment.line.double-slash.zenscript'],
  ['val i = <minecraft:iron_ingot>;', 'minecraft', 'entity.name.namespace.zenscript'],
  ['val i = <minecraft:iron_ingot>;', ':iron_ingot', 'constant.other.id.zenscript'],
  ['print(`${n} ingots`);', '`', 'string.template.zenscript'],
  ['print(`${n} ingots`);', 'n', 'meta.template.expression.zenscript'],
  ['zenClass Tool extends Base {}', 'Tool', 'entity.name.type.class.zenscript'],
  ['function f(a as int) as bool {}', 'bool', 'storage.type.primitive.zenscript'],
];

async function main() {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new textmate.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (s) => new oniguruma.OnigString(s),
    }),
    loadGrammar: async () => {
      const file = path.join(__dirname, '..', 'syntaxes', 'zenscript.tmLanguage.json');
      return textmate.parseRawGrammar(fs.readFileSync(file, 'utf8'), file);
    },
  });
  const grammar = await registry.loadGrammar('source.zenscript');

  const failures = [];
  for (const [line, text, scope] of cases) {
    const { tokens } = grammar.tokenizeLine(line, textmate.INITIAL);
    const token = tokens.find((t) => line.slice(t.startIndex, t.endIndex) === text);
    if (!token) {
      const seen = tokens.map((t) => JSON.stringify(line.slice(t.startIndex, t.endIndex)));
      failures.push(`${line}: no token ${JSON.stringify(text)} (tokens: ${seen.join(' ')})`);
    } else if (!token.scopes.includes(scope)) {
      failures.push(`${line}: ${JSON.stringify(text)} has ${token.scopes.join(' ')}, not ${scope}`);
    }
  }
  if (failures.length) {
    console.error(`grammar: ${failures.length} of ${cases.length} cases fail:\n  ${failures.join('\n  ')}`);
    process.exit(1);
  }
  console.log(`grammar: all ${cases.length} cases hold`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
