-- Tessaform's language server (tessaform --lsp) for ZenScript files in Neovim 0.7 and later.
--
--   require('tessaform').setup()
--   require('tessaform').setup({ cmd = { '/opt/tessaform/bin/tessaform', '--lsp' },
--                                game_folder = '/path/to/.minecraft' })
--
-- Every ZenScript buffer is attached to the server of its game folder: the nearest folder above
-- the file that holds crafttweaker.log (else the folder above its scripts folder, else its own
-- folder), or game_folder when it is set. One server runs per game folder; completion is
-- offered through the omnifunc (CTRL-X CTRL-O in insert mode), K (hover_key) shows what the
-- server knows about the word under the cursor, and CTRL-S in insert mode (signature_key) the
-- overloads of the call being typed, the one its arguments fit marked. A line with several
-- findings shows the sign of the most severe.
local M = {}

local defaults = {
  cmd = { 'tessaform', '--lsp' },
  game_folder = nil,
  hover_key = 'K', -- false: no mapping
  signature_key = '<C-s>', -- insert mode; false: no mapping
}

local config = vim.deepcopy(defaults)

-- Client ids by game folder, for Neovim 0.7 (vim.lsp.start keeps its own on 0.8 and later).
local clients = {}

local function exists(path)
  return vim.loop.fs_stat(path) ~= nil
end

local function parent(dir)
  local up = vim.fn.fnamemodify(dir, ':h')
  if up == dir then return nil end
  return up
end

-- The game folder of a script: where crafttweaker.log is, else the folder holding its scripts
-- folder, else the script's own folder.
function M.game_folder(file)
  if config.game_folder and config.game_folder ~= '' then
    return (vim.fn.fnamemodify(config.game_folder, ':p'):gsub('(.)/$', '%1'))
  end
  local start = vim.fn.fnamemodify(file, ':p:h')
  local dir = start
  while dir do
    if exists(dir .. '/crafttweaker.log') then return dir end
    dir = parent(dir)
  end
  dir = start
  while dir do
    if vim.fn.fnamemodify(dir, ':t') == 'scripts' then return parent(dir) or dir end
    dir = parent(dir)
  end
  return start
end

local function client_config(root)
  local settings = config.game_folder and { tessaform = { gameFolder = config.game_folder } }
  return {
    name = 'tessaform',
    cmd = config.cmd,
    root_dir = root,
    init_options = settings,
    settings = settings,
  }
end

-- Attaches the buffer to its game folder's server, starting it when none runs yet.
function M.attach(buffer)
  buffer = buffer or vim.api.nvim_get_current_buf()
  local file = vim.api.nvim_buf_get_name(buffer)
  local root = M.game_folder(file ~= '' and file or vim.fn.getcwd() .. '/')
  vim.bo[buffer].omnifunc = 'v:lua.vim.lsp.omnifunc'
  if config.hover_key then
    vim.keymap.set('n', config.hover_key, vim.lsp.buf.hover,
      { buffer = buffer, desc = 'What the language server knows about the word here' })
  end
  if config.signature_key then
    vim.keymap.set('i', config.signature_key, vim.lsp.buf.signature_help,
      { buffer = buffer, desc = 'The overloads of the call being typed' })
  end
  local id
  if vim.lsp.start then
    id = vim.lsp.start(client_config(root), { bufnr = buffer })
  else
    id = clients[root]
    local client = id and vim.lsp.get_client_by_id(id)
    if not client or client.is_stopped() then
      id = vim.lsp.start_client(client_config(root))
      if not id then return nil end
      clients[root] = id
    end
    vim.lsp.buf_attach_client(buffer, id)
  end
  -- The sign column shows one sign a line: the most severe finding's.
  if id then vim.diagnostic.config({ severity_sort = true }, vim.lsp.diagnostic.get_namespace(id)) end
  return id
end

-- Starts attaching ZenScript buffers, those open already included. Options: cmd (the server's
-- command line), game_folder (one game folder for every script), hover_key (the normal-mode key
-- for hover, false for none), signature_key (the insert-mode key for the call's overloads,
-- false for none).
function M.setup(options)
  config = vim.tbl_deep_extend('force', vim.deepcopy(defaults), options or {})
  local group = vim.api.nvim_create_augroup('tessaform', { clear = true })
  vim.api.nvim_create_autocmd('FileType', {
    group = group,
    pattern = 'zenscript',
    callback = function(args) M.attach(args.buf) end,
  })
  for _, buffer in ipairs(vim.api.nvim_list_bufs()) do
    if vim.api.nvim_buf_is_loaded(buffer) and vim.bo[buffer].filetype == 'zenscript' then
      M.attach(buffer)
    end
  end
end

return M
