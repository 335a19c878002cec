// Starts "tessaform --lsp" for ZenScript files: the program named by the tessaform.path setting,
// or the one on the PATH. The server reads tessaform.gameFolder from the settings it is sent.
'use strict';

const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

function createClient() {
  const settings = vscode.workspace.getConfiguration('tessaform');
  const command = settings.get('path') || 'tessaform';
  return new LanguageClient(
    'tessaform',
    'Tessaform',
    { command, args: ['--lsp'] },
    {
      documentSelector: [
        { scheme: 'file', language: 'zenscript' },
        { scheme: 'untitled', language: 'zenscript' },
      ],
      initializationOptions: { tessaform: { gameFolder: settings.get('gameFolder') || '' } },
      synchronize: {
        configurationSection: 'tessaform',
        // Scripts made or removed change the load order; a new log, the pack's ids.
        fileEvents: vscode.workspace.createFileSystemWatcher('**/{*.zs,crafttweaker.log}'),
      },
    },
  );
}

async function activate(context) {
  client = createClient();
  context.subscriptions.push(
    vscode.workspace.onDidChangeConfiguration(async (event) => {
      if (!event.affectsConfiguration('tessaform.path')) return;
      // Another program: a new server.
      if (client) await client.stop();
      client = createClient();
      await client.start();
    }),
  );
  await client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
