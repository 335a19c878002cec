// Starts "tessaform --lsp" for ZenScript files: the program named by the tessaform.path setting
// (or the folder holding it), or the one on the PATH (tessaform.exe on Windows). The server reads
// tessaform.gameFolder from the settings it is sent.
'use strict';

const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');
const { findProgram } = require('./findprogram');

let client;

// The client, or null (the user told how to fix it) when the program is nowhere.
function createClient() {
  const settings = vscode.workspace.getConfiguration('tessaform');
  const command = findProgram(settings.get('path'));
  if (!command) {
    vscode.window.showErrorMessage(
      `Tessaform: the program "${settings.get('path') || 'tessaform'}" was not found. ` +
        'Put the folder holding tessaform (tessaform.exe on Windows) on the PATH, or set ' +
        '"tessaform.path" to the program or its folder.',
    );
    return null;
  }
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
      if (client) await client.start();
    }),
  );
  if (client) await client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
