-- The Neovim plugin as a user has it after docs/editors.md's steps (tests/nvim_plugin.sh sets
-- them up): .zs files are ZenScript, each game folder gets one server, buffers are attached,
-- the omnifunc completes, K hovers. Exits with 0 when every check holds, else names the failed
-- checks and exits with 1. TESSAFORM_TEST_DATA (tests/data) comes from the environment.

local failures = {}
local function check(ok, what)
  if not ok then table.insert(failures, what) end
end

local function finish()
  if #failures == 0 then
    io.stdout:write('nvim_plugin: every check holds\n')
    vim.cmd('qall!')
  else
    io.stderr:write('nvim_plugin: failed:\n  ' .. table.concat(failures, '\n  ') .. '\n')
    vim.cmd('cquit 1')
  end
end

-- The clients attached to a buffer, on Neovim 0.7 and later.
local function clients_of(buffer)
  if vim.lsp.get_clients then return vim.lsp.get_clients({ bufnr = buffer }) end
  local list = {}
  for _, client in pairs(vim.lsp.buf_get_clients(buffer)) do table.insert(list, client) end
  return list
end

local function find(list, pred)
  for _, x in ipairs(list) do
    if pred(x) then return x end
  end
end

local ok, err = pcall(function()
  local data = assert(os.getenv('TESSAFORM_TEST_DATA'), 'TESSAFORM_TEST_DATA is not set')
  local log = vim.fn.readfile(data .. '/pack/crafttweaker.log', 'b')

  -- Two game folders, each with its log and scripts.
  local function game(files)
    local folder = vim.fn.tempname()
    for name, lines in pairs(files) do
      vim.fn.mkdir(vim.fn.fnamemodify(folder .. '/scripts/' .. name, ':h'), 'p')
      vim.fn.writefile(lines, folder .. '/scripts/' .. name)
    end
    vim.fn.writefile(log, folder .. '/crafttweaker.log', 'b')
    return folder
  end
  local first = game({
    ['a.zs'] = { '#priority 10', 'val ingot = <minecraft:iron_ingt>;' },
    ['tools/b.zs'] = { 'val known = <minecraft:iron_ingot>;' },
  })
  local second = game({ ['c.zs'] = { 'print("c");' } })

  vim.cmd('edit ' .. vim.fn.fnameescape(first .. '/scripts/a.zs'))
  local a = vim.api.nvim_get_current_buf()
  check(vim.bo[a].filetype == 'zenscript', 'a .zs file is ZenScript (got ' .. vim.bo[a].filetype .. ')')
  check(vim.bo[a].omnifunc == 'v:lua.vim.lsp.omnifunc', 'the omnifunc is the language client\'s')
  vim.wait(10000, function() return #clients_of(a) > 0 end, 20)
  local client = clients_of(a)[1]
  check(client ~= nil and client.name == 'tessaform', 'the buffer is attached to tessaform')
  if not client then return end
  check(client.config.root_dir == first, 'the server\'s folder is the game folder (got ' ..
    tostring(client.config.root_dir) .. ')')
  local mapped = vim.fn.maparg('<C-s>', 'i', false, true)
  check(mapped ~= nil and mapped.buffer == 1, 'CTRL-S in insert mode asks for the call\'s signature')
  local signs = vim.diagnostic.config(nil, vim.lsp.diagnostic.get_namespace(client.id))
  check(signs.severity_sort == true, 'a line\'s sign is its most severe finding\'s')

  -- The pack's ids reach the diagnostics.
  local unknown
  vim.wait(30000, function()
    unknown = find(vim.diagnostic.get(a), function(d)
      return d.message:find('minecraft:iron_ingot', 1, true) ~= nil
    end)
    return unknown ~= nil
  end, 50)
  check(unknown ~= nil and unknown.lnum == 1 and unknown.col == 12,
    'a.zs: the unknown id at line 2, column 13, with its suggestion minecraft:iron_ingot')

  -- A second script of the same game folder: the same server.
  vim.cmd('edit ' .. vim.fn.fnameescape(first .. '/scripts/tools/b.zs'))
  local b = vim.api.nvim_get_current_buf()
  vim.wait(10000, function() return #clients_of(b) > 0 end, 20)
  local same = clients_of(b)
  check(#same == 1 and same[1].id == client.id, 'b.zs of the same game folder shares its server')
  check(vim.bo[b].omnifunc == 'v:lua.vim.lsp.omnifunc', 'b.zs completes through the omnifunc')

  -- Hover with K on a known id: a floating window names it.
  vim.api.nvim_win_set_cursor(0, { 1, 16 })
  vim.api.nvim_feedkeys('K', 'x', false)
  local hover
  vim.wait(10000, function()
    for _, window in ipairs(vim.api.nvim_list_wins()) do
      if vim.api.nvim_win_get_config(window).relative ~= '' then
        hover = table.concat(vim.api.nvim_buf_get_lines(vim.api.nvim_win_get_buf(window), 0, -1,
          false), '\n')
      end
    end
    return hover ~= nil
  end, 20)
  check(hover ~= nil and hover:find('铁锭', 1, true) ~= nil,
    'K on <minecraft:iron_ingot> shows 铁锭 (got ' .. tostring(hover) .. ')')
  vim.cmd('only')

  -- Completion as a user types it: CTRL-X CTRL-O inside a bracket, then the iron ingot chosen
  -- from the menu, inserts the whole bracket.
  vim.api.nvim_buf_set_lines(b, 1, -1, false, { 'val i = <minecraft:iro' })
  vim.api.nvim_win_set_cursor(0, { 2, 0 })
  local function keys(text) return vim.api.nvim_replace_termcodes(text, true, false, true) end
  -- While insert mode runs, a timer waits for the menu, chooses the iron ingot and leaves.
  local offered, index
  local function choose(tries)
    local info = vim.fn.complete_info({ 'items', 'selected' })
    if #info.items == 0 and tries > 0 then
      vim.defer_fn(function() choose(tries - 1) end, 20)
      return
    end
    offered = info.items
    for i, item in ipairs(offered) do
      if item.word:find('iron_ingot', 1, true) then index = index or i end
    end
    local moves = index and (index - 1 - info.selected) or 0
    -- A single match is inserted with no menu to accept it from (CTRL-Y would then copy the
    -- character above the cursor).
    local accept = index and vim.fn.pumvisible() == 1 and '<C-y>' or ''
    vim.api.nvim_feedkeys(keys(string.rep('<C-n>', math.max(moves, 0)) ..
      string.rep('<C-p>', math.max(-moves, 0)) .. accept .. '<Esc>'), 'n', false)
  end
  vim.defer_fn(function() choose(500) end, 20)
  vim.api.nvim_feedkeys(keys('A<C-x><C-o>'), 'x!', false)
  check(index ~= nil, 'completion inside <minecraft:iro offers the iron ingot (offered ' ..
    vim.inspect(offered) .. ')')
  local line = vim.api.nvim_buf_get_lines(b, 1, 2, false)[1]
  check(line == 'val i = <minecraft:iron_ingot>',
    'the chosen item makes the line val i = <minecraft:iron_ingot> (got ' .. line .. ')')

  -- Another game folder: a server of its own.
  vim.cmd('edit! ' .. vim.fn.fnameescape(second .. '/scripts/c.zs'))
  local c = vim.api.nvim_get_current_buf()
  vim.wait(10000, function() return #clients_of(c) > 0 end, 20)
  local other = clients_of(c)[1]
  check(other ~= nil and other.id ~= client.id and other.config.root_dir == second,
    'c.zs of another game folder gets a server of its own, in that folder')
end)
if not ok then table.insert(failures, 'error: ' .. tostring(err)) end
finish()
