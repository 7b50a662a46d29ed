-- The sample company of the template VexaFund_Sample.mdk: 杭州恒信商贸有限公司, a small
-- trading company (office equipment and consumables) with one year of business, 2026.
-- Run after AccountSet.sql and AccountSetInit.sql, in one transaction.
--
-- Amounts are INTEGER ten-thousandths of a yuan (1,234.56 is 12345600); dates are
-- ISO text. The data is as it stands on 2026-12-11: bills up to 2026-12-06 are audited,
-- later ones wait for audit. Bill codes are year-month-serial per table and month;
-- periodic-transaction templates are coded "模板-nnnn".
--
-- FnshAmt (settled part of invoice lines, borrowings, lendings and staff advances) is
-- never written here: the settling lines are inserted and the triggers add them up.
-- Keys are explicit. No T_CurrMaxID rows are needed: FetchMaxKeyID starts from the
-- largest KeyID + 1 of a table that has none.

-- ---------------------------------------------------------------- options
-- The user-defined names keep their defaults. LastBackupDate is left unset: no backup of
-- the restored sample has been made yet.
insert into T_Options(KeyID, Name, TxtValue) values
  (1, 'AccSetName', '资金管理例子账'),
  (2, 'StartYear', '2026'),
  (3, 'StartMonth', '1'),
  (4, 'CorpName', '杭州恒信商贸有限公司'),
  (5, 'CorpLegalRep', '赵强'),
  (6, 'CorpTaxNo', '91330106MA2HX8K53Q'),
  (7, 'CorpBankName', '中国工商银行杭州文三路支行'),
  (8, 'CorpBankAccNo', '1202021309900123456'),
  (9, 'CorpTel', '0571-88123456'),
  (10, 'CorpFax', '0571-88123457'),
  (11, 'CorpLinkman', '王芳'),
  (12, 'CorpMobile', '13805710002'),
  (13, 'CorpAddress', '浙江省杭州市西湖区文三路 398 号东信大厦 6 楼'),
  (14, 'CorpZip', '310013'),
  (15, 'CorpEMail', 'finance@hengxin.example.com'),
  (16, 'CorpURL', 'www.hengxin.example.com'),
  (17, 'UDName_ItemTp', '收支类别'),
  (18, 'UDName_Item', '收支明细'),
  (19, 'UDName_ObjectTp', '自定义项目一'),
  (20, 'UDName_Object', '自定义项目二'),
  (21, 'UDName_TraderTp', '往来单位类别一'),
  (22, 'UDName_TradType', '往来单位类别二'),
  (23, 'SameMakeAudi', '1'),
  (24, 'AudiAsSave', '0'),
  (25, 'SameMakeVoid', '1'),
  (26, 'ItemDefBrief', '1'),
  (27, 'BillCodeByDate', '1'),
  (28, 'AntiAudiQuery', '1'),
  (29, 'RInvoDueDay', '30'),
  (30, 'PInvoDueDay', '30'),
  (31, 'AutoSaveRptSet', '1'),
  (32, 'BackupOption', '2'),
  (33, 'BackupRemindDays', '7');

-- The rights of the operators other than the administrator (option FundPermit): an ini
-- text with a section [OperatorN] per operator and ModuleName=sum of the granted bits
-- (1 查看, 2 编辑, 4 打印, 8 导出, 16 审核, 32 作废, 64 执行), kept in BinValue.
insert into T_Options(KeyID, Name, TxtValue, BinValue) values(34, 'FundPermit', '', cast('
[Operator2]
ListAccountForm=15
ListSettleForm=15
ListItemTpForm=15
ListItemForm=15
ListAreaForm=15
ListTraderTpForm=15
ListTradTypeForm=15
ListTraderForm=15
ListObjectTpForm=15
ListObjectForm=15
ListDeptForm=15
ListEmpTpForm=15
ListEmpForm=15
ListTradingForm=15
ListRemindForm=15
ListContactForm=15
BillRInvoForm=63
BillCollForm=63
BillPInvoForm=63
BillPayForm=63
BillBorrowForm=63
BillBRepayForm=63
BillLendForm=63
BillLRepayForm=63
BillTransferForm=63
BillLoanForm=63
BillReimForm=63
RptAccountHZForm=15
RptAccountMXForm=15
RptCashFlowHZForm=15
RptIODayHZForm=15
RptIODayMXForm=15
RptIncomeOutgoHZForm=15
RptIncomeOutgoMXForm=15
RptTwoLayerIOFXRptForm=15
RptIncomeOutgoJCForm=15
RptItemTpIOHZForm=15
RptDeptIOHZForm=15
RptRepInOutFXForm=15
RptFeeDuiBiForm=15
RptRInvoHZForm=15
RptRInvoMXForm=15
RptPInvoHZForm=15
RptPInvoMXForm=15
RptBorrowHZForm=15
RptBorrowMXForm=15
RptLendHZForm=15
RptLendMXForm=15
RptLoanHZForm=15
RptLoanMXForm=15
RptReimHZForm=15
RptReimMXForm=15
RptAccReceHZForm=15
RptAccReceMXForm=15
RptARAgingHZForm=15
RptAccPayHZForm=15
RptAccPayMXForm=15
RptAPAgingHZForm=15
ListFundViewForm=15
SysOptionsForm=0
SysReminderForm=64
FilterBillForm=64
BackupAccPriv=64
RestoreAccPriv=0

[Operator3]
ListAccountForm=1
ListSettleForm=1
ListItemTpForm=1
ListItemForm=1
ListAreaForm=1
ListTraderTpForm=1
ListTradTypeForm=1
ListTraderForm=3
ListObjectTpForm=1
ListObjectForm=1
ListDeptForm=1
ListEmpTpForm=1
ListEmpForm=1
ListTradingForm=1
ListRemindForm=3
ListContactForm=3
BillRInvoForm=15
BillCollForm=15
BillPInvoForm=15
BillPayForm=15
BillBorrowForm=15
BillBRepayForm=15
BillLendForm=15
BillLRepayForm=15
BillTransferForm=15
BillLoanForm=15
BillReimForm=15
RptAccountHZForm=5
RptAccountMXForm=5
RptCashFlowHZForm=5
RptIODayHZForm=5
RptIODayMXForm=5
RptIncomeOutgoHZForm=1
RptIncomeOutgoMXForm=1
RptTwoLayerIOFXRptForm=1
RptIncomeOutgoJCForm=1
RptItemTpIOHZForm=1
RptDeptIOHZForm=1
RptRepInOutFXForm=1
RptFeeDuiBiForm=1
RptRInvoHZForm=1
RptRInvoMXForm=1
RptPInvoHZForm=1
RptPInvoMXForm=1
RptBorrowHZForm=1
RptBorrowMXForm=1
RptLendHZForm=1
RptLendMXForm=1
RptLoanHZForm=5
RptLoanMXForm=5
RptReimHZForm=5
RptReimMXForm=5
RptAccReceHZForm=1
RptAccReceMXForm=1
RptARAgingHZForm=1
RptAccPayHZForm=1
RptAccPayMXForm=1
RptAPAgingHZForm=1
ListFundViewForm=5
SysOptionsForm=0
SysReminderForm=64
FilterBillForm=64
BackupAccPriv=0
RestoreAccPriv=0

[Operator4]
ListAccountForm=13
ListSettleForm=13
ListItemTpForm=13
ListItemForm=13
ListAreaForm=13
ListTraderTpForm=13
ListTradTypeForm=13
ListTraderForm=13
ListObjectTpForm=13
ListObjectForm=13
ListDeptForm=13
ListEmpTpForm=13
ListEmpForm=13
ListTradingForm=13
ListRemindForm=13
ListContactForm=13
BillRInvoForm=29
BillCollForm=29
BillPInvoForm=29
BillPayForm=29
BillBorrowForm=29
BillBRepayForm=29
BillLendForm=29
BillLRepayForm=29
BillTransferForm=29
BillLoanForm=29
BillReimForm=29
RptAccountHZForm=15
RptAccountMXForm=15
RptCashFlowHZForm=15
RptIODayHZForm=15
RptIODayMXForm=15
RptIncomeOutgoHZForm=15
RptIncomeOutgoMXForm=15
RptTwoLayerIOFXRptForm=15
RptIncomeOutgoJCForm=15
RptItemTpIOHZForm=15
RptDeptIOHZForm=15
RptRepInOutFXForm=15
RptFeeDuiBiForm=15
RptRInvoHZForm=15
RptRInvoMXForm=15
RptPInvoHZForm=15
RptPInvoMXForm=15
RptBorrowHZForm=15
RptBorrowMXForm=15
RptLendHZForm=15
RptLendMXForm=15
RptLoanHZForm=15
RptLoanMXForm=15
RptReimHZForm=15
RptReimMXForm=15
RptAccReceHZForm=15
RptAccReceMXForm=15
RptARAgingHZForm=15
RptAccPayHZForm=15
RptAccPayMXForm=15
RptAPAgingHZForm=15
ListFundViewForm=15
SysOptionsForm=64
SysReminderForm=64
FilterBillForm=64
BackupAccPriv=64
RestoreAccPriv=0

[Operator5]
ListAccountForm=1
ListSettleForm=1
ListItemTpForm=1
ListItemForm=1
ListAreaForm=1
ListTraderTpForm=1
ListTradTypeForm=1
ListTraderForm=1
ListObjectTpForm=1
ListObjectForm=1
ListDeptForm=1
ListEmpTpForm=1
ListEmpForm=1
ListTradingForm=1
ListRemindForm=1
ListContactForm=1
BillRInvoForm=1
BillCollForm=0
BillPInvoForm=1
BillPayForm=0
BillBorrowForm=0
BillBRepayForm=0
BillLendForm=0
BillLRepayForm=0
BillTransferForm=0
BillLoanForm=0
BillReimForm=0
RptAccountHZForm=0
RptAccountMXForm=0
RptCashFlowHZForm=0
RptIODayHZForm=0
RptIODayMXForm=0
RptIncomeOutgoHZForm=0
RptIncomeOutgoMXForm=0
RptTwoLayerIOFXRptForm=0
RptIncomeOutgoJCForm=0
RptItemTpIOHZForm=0
RptDeptIOHZForm=0
RptRepInOutFXForm=0
RptFeeDuiBiForm=0
RptRInvoHZForm=0
RptRInvoMXForm=0
RptPInvoHZForm=0
RptPInvoMXForm=0
RptBorrowHZForm=0
RptBorrowMXForm=0
RptLendHZForm=0
RptLendMXForm=0
RptLoanHZForm=0
RptLoanMXForm=0
RptReimHZForm=0
RptReimMXForm=0
RptAccReceHZForm=0
RptAccReceMXForm=0
RptARAgingHZForm=0
RptAccPayHZForm=0
RptAccPayMXForm=0
RptAPAgingHZForm=0
ListFundViewForm=0
SysOptionsForm=0
SysReminderForm=0
FilterBillForm=0
BackupAccPriv=0
RestoreAccPriv=0

' as blob));

-- ---------------------------------------------------------------- operators
-- Operator 1 (系统管理员) comes from AccountSetInit.sql. Real passwords are argon2id hashes,
-- which SQL cannot make: the sample operators have no password (empty text); set one
-- in the operator list after restoring the sample.
insert into T_Operator(KeyID, Code, Name, Password, Remark, Closed) values
  (2, '002', '王芳', '', '财务经理：制单、审核、作废', 0),
  (3, '003', '李娜', '', '出纳：收付款、转账、备用金，不能审核', 0),
  (4, '004', '赵强', '', '总经理：查看、审核、打印、导出', 0),
  (5, '005', '陈晓', '', '实习生（已停用）：只能查看收入单和支出单', 1);

-- ---------------------------------------------------------------- master data
-- Fund accounts: cash (CashType 0), bank deposits (1), other money funds (2); Balance is
-- the opening balance on 2026-01-01.
insert into T_Account(KeyID, Code, Name, CashType, Bank, AccountNo, Balance, Remark, Closed) values
  (1, '1001', '库存现金', 0, null, null, 286500000, '财务部保险柜', 0),
  (2, '1002', '工行基本户', 1, '中国工商银行杭州文三路支行', '1202021309900123456', 4563205000, '基本存款账户，工资、税费从此账户支付', 0),
  (3, '1003', '建行一般户', 1, '中国建设银行杭州高新支行', '33050161672709001234', 2150000000, '一般存款账户，主要用于采购付款', 0),
  (4, '1004', '招行结算户', 1, '招商银行杭州城西支行', '571908765410802', 1200000000, '华南客户回款账户', 0),
  (5, '1005', '支付宝企业账户', 2, '支付宝（中国）网络技术有限公司', 'finance@hengxin.example.com', 125000000, '电商渠道收款', 0),
  (6, '1006', '银行汇票存款', 2, '中国工商银行杭州文三路支行', '汇票专户', 500000000, '申请银行汇票的备付资金', 0),
  (7, '1007', '农行一般户（已销户）', 1, '中国农业银行杭州西湖支行', '19035101040012345', 0, '2025年12月销户', 1);

-- Settlement methods.
insert into T_Settle(KeyID, Code, Name, Closed) values
  (1, '01', '现金', 0),
  (2, '02', '转账支票', 0),
  (3, '03', '现金支票', 0),
  (4, '04', '电汇', 0),
  (5, '05', '银行汇票', 0),
  (6, '06', '银行承兑汇票', 0),
  (7, '07', '网上银行', 0),
  (8, '08', '支付宝', 0);

-- Income and expense categories (收支类别): a tree, 4 characters of Code per level.
insert into T_ItemTp(KeyID, Code, Name, Closed) values
  (1, '0001', '经营收入', 0),
  (2, '00010001', '销售收入', 0),
  (3, '00010002', '服务收入', 0),
  (4, '0002', '其他收入', 0),
  (5, '00020001', '利息收入', 0),
  (6, '00020002', '杂项收入', 0),
  (7, '0003', '经营支出', 0),
  (8, '00030001', '采购支出', 0),
  (9, '00030002', '运输费用', 0),
  (10, '0004', '管理费用', 0),
  (11, '00040001', '办公费用', 0),
  (12, '00040002', '差旅招待', 0),
  (13, '00040003', '人员费用', 0),
  (14, '00040004', '房租水电', 0),
  (15, '0005', '财务及其他', 0),
  (16, '00050001', '利息手续费', 0),
  (17, '00050002', '税费', 0),
  (18, '00050003', '资金往来', 0);

-- Income and expense items (收支明细) with their default line text.
insert into T_Item(KeyID, Code, Name, ItemTpID, IncomeFlag, OutgoFlag, DefBrief, Closed) values
  (1, '0001', '商品销售收入', 2, 1, 0, '销售商品', 0),
  (2, '0002', '配件耗材销售', 2, 1, 0, '销售配件耗材', 0),
  (3, '0003', '安装调试服务费', 3, 1, 0, '设备安装调试服务', 0),
  (4, '0004', '维保服务费', 3, 1, 0, '设备维护保养服务', 0),
  (5, '0005', '存款利息', 5, 1, 0, '银行存款利息', 0),
  (6, '0006', '赔偿及其他收入', 6, 1, 0, '其他收入', 0),
  (7, '0007', '商品采购', 8, 0, 1, '采购商品', 0),
  (8, '0008', '配件耗材采购', 8, 0, 1, '采购配件耗材', 0),
  (9, '0009', '运输快递费', 9, 0, 1, '货物运输及快递费', 0),
  (10, '0010', '办公用品', 11, 0, 1, '购买办公用品', 0),
  (11, '0011', '通讯网络费', 11, 0, 1, '电话及宽带费', 0),
  (12, '0012', '差旅费', 12, 0, 1, '出差交通住宿', 0),
  (13, '0013', '业务招待费', 12, 0, 1, '业务招待', 0),
  (14, '0014', '工资奖金', 13, 0, 1, '发放工资', 0),
  (15, '0015', '社会保险', 13, 0, 1, '缴纳社会保险及公积金', 0),
  (16, '0016', '房租', 14, 0, 1, '办公室及仓库租金', 0),
  (17, '0017', '水电费', 14, 0, 1, '水电费', 0),
  (18, '0018', '借款利息', 16, 0, 1, '支付借款利息', 0),
  (19, '0019', '银行手续费', 16, 0, 1, '银行手续费', 0),
  (20, '0020', '增值税及附加', 17, 0, 1, '缴纳增值税及附加税费', 0),
  (21, '0021', '往来借款', 18, 1, 1, '资金借款', 0),
  (22, '0022', '员工备用金', 18, 1, 1, '员工备用金', 0),
  (23, '0023', '废旧包装物出售', 6, 1, 0, '出售废旧纸箱', 1);

-- Areas: region, province, city.
insert into T_Area(KeyID, Code, Name, Closed) values
  (1, '0001', '华东', 0),
  (2, '00010001', '浙江', 0),
  (3, '000100010001', '杭州', 0),
  (4, '000100010002', '宁波', 0),
  (5, '000100010003', '温州', 0),
  (6, '000100010004', '金华', 0),
  (7, '00010002', '上海', 0),
  (8, '00010003', '江苏', 0),
  (9, '000100030001', '南京', 0),
  (10, '000100030002', '苏州', 0),
  (11, '0002', '华南', 0),
  (12, '00020001', '广东', 0),
  (13, '000200010001', '广州', 0),
  (14, '000200010002', '深圳', 0),
  (15, '000200010003', '东莞', 0),
  (16, '0003', '华北', 0),
  (17, '00030001', '北京', 0);

-- The two classifications of outside parties: T_TraderTp by kind of party, T_TradType by trade.
insert into T_TraderTp(KeyID, Code, Name, Closed) values
  (1, '01', '重点客户', 0),
  (2, '02', '普通客户', 0),
  (3, '03', '长期供应商', 0),
  (4, '04', '临时供应商', 0),
  (5, '05', '金融机构', 0),
  (6, '06', '其他单位', 0);
insert into T_TradType(KeyID, Code, Name, Closed) values
  (1, '01', '批发商', 0),
  (2, '02', '零售商', 0),
  (3, '03', '生产厂家', 0),
  (4, '04', '服务商', 0),
  (5, '05', '银行', 0),
  (6, '06', '政府机关', 0);

-- Departments (a tree) and employee categories (a tree).
insert into T_Dept(KeyID, Code, Name, Closed) values
  (1, '0001', '总经理办公室', 0),
  (2, '0002', '财务部', 0),
  (3, '0003', '销售部', 0),
  (4, '00030001', '销售一部（华东）', 0),
  (5, '00030002', '销售二部（华南华北）', 0),
  (6, '0004', '采购部', 0),
  (7, '0005', '仓储物流部', 0),
  (8, '0006', '技术服务部', 0);
insert into T_EmpTp(KeyID, Code, Name, Closed) values
  (1, '0001', '管理人员', 0),
  (2, '00010001', '高层管理', 0),
  (3, '00010002', '中层管理', 0),
  (4, '0002', '业务人员', 0),
  (5, '00020001', '销售人员', 0),
  (6, '00020002', '采购人员', 0),
  (7, '0003', '职能人员', 0),
  (8, '0004', '技术人员', 0);

-- Employees; RepFlag 1 = may handle business; Closed 1 = has left (离职).
insert into T_Emp(KeyID, Code, Name, EmpTpID, DeptID, Sex, Married, RepFlag, Birthday, JoinDate, IDCard, BankAccNo, Duty, EduDegree, TechPost, Telephone, MobileTel, EMail, Address, Zip, Remark, Closed) values
  (1, 'E001', '赵强', 2, 1, 1, 1, 1, '1975-04-18', '2012-03-01', '330106197504183731', '6222021202000000001', '总经理', '硕士', '高级经济师', '0571-88123401', '13805710001', 'e001@hengxin.example.com', '浙江省杭州市拱墅区大关苑 4 幢 107 室', '310000', '', 0),
  (2, 'E002', '王芳', 3, 2, 0, 1, 0, '1982-09-02', '2013-06-15', '330106198209027442', '6222021202000000002', '财务经理', '本科', '中级会计师', '0571-88123402', '13805710002', 'e002@hengxin.example.com', '浙江省杭州市滨江区江南岸花园 5 幢 114 室', '310000', '', 0),
  (3, 'E003', '李娜', 7, 2, 0, 0, 0, '1993-12-11', '2018-02-26', '330106199312111163', '6222021202000000003', '出纳', '大专', '初级会计师', '0571-88123403', '13805710003', 'e003@hengxin.example.com', '浙江省杭州市余杭区良渚文化村 6 幢 121 室', '310000', '', 0),
  (4, 'E004', '陈明', 3, 3, 1, 1, 1, '1980-07-23', '2012-05-10', '330106198007234894', '6222021202000000004', '销售经理', '本科', '', '0571-88123404', '13805710004', 'e004@hengxin.example.com', '浙江省杭州市上城区采荷新村 7 幢 128 室', '310000', '', 0),
  (5, 'E005', '刘洋', 5, 4, 1, 0, 1, '1991-03-05', '2016-07-01', '33010619910305851X', '6222021202000000005', '销售代表', '本科', '', '0571-88123405', '13805710005', 'e005@hengxin.example.com', '浙江省杭州市西湖区翠苑一区 8 幢 135 室', '310000', '', 0),
  (6, 'E006', '张伟', 5, 4, 1, 1, 1, '1988-11-30', '2015-03-16', '330106198811302236', '6222021202000000006', '销售代表', '大专', '', '0571-88123406', '13805710006', 'e006@hengxin.example.com', '浙江省杭州市拱墅区大关苑 9 幢 142 室', '310000', '', 0),
  (7, 'E007', '黄丽', 5, 5, 0, 1, 1, '1989-05-14', '2017-09-04', '330106198905145947', '6222021202000000007', '销售代表', '本科', '', '0571-88123407', '13805710007', 'e007@hengxin.example.com', '浙江省杭州市滨江区江南岸花园 10 幢 149 室', '310000', '', 0),
  (8, 'E008', '周杰', 3, 6, 1, 1, 1, '1984-01-27', '2014-04-01', '330106198401279678', '6222021202000000008', '采购经理', '本科', '助理经济师', '0571-88123408', '13805710008', 'e008@hengxin.example.com', '浙江省杭州市余杭区良渚文化村 11 幢 156 室', '310000', '', 0),
  (9, 'E009', '吴敏', 6, 6, 0, 0, 1, '1995-08-09', '2020-07-13', '330106199508093389', '6222021202000000009', '采购员', '大专', '', '0571-88123409', '13805710009', 'e009@hengxin.example.com', '浙江省杭州市上城区采荷新村 12 幢 163 室', '310000', '', 0),
  (10, 'E010', '孙涛', 7, 7, 1, 1, 0, '1983-10-21', '2013-11-18', '33010619831021701X', '6222021202000000010', '仓库主管', '高中', '', '0571-88123410', '13805710010', 'e010@hengxin.example.com', '浙江省杭州市西湖区翠苑一区 13 幢 170 室', '310000', '', 0),
  (11, 'E011', '郑凯', 7, 7, 1, 0, 0, '1990-02-16', '2019-05-06', '330106199002160731', '6222021202000000011', '驾驶员', '高中', '', '0571-88123411', '13805710011', 'e011@hengxin.example.com', '浙江省杭州市拱墅区大关苑 14 幢 177 室', '310000', '', 0),
  (12, 'E012', '马超', 8, 8, 1, 1, 1, '1986-06-08', '2014-09-01', '330106198606084452', '6222021202000000012', '技术主管', '本科', '工程师', '0571-88123412', '13805710012', 'e012@hengxin.example.com', '浙江省杭州市滨江区江南岸花园 15 幢 184 室', '310000', '', 0),
  (13, 'E013', '林静', 8, 8, 0, 0, 0, '1996-04-25', '2021-03-08', '330106199604258163', '6222021202000000013', '技术员', '大专', '助理工程师', '0571-88123413', '13805710013', 'e013@hengxin.example.com', '浙江省杭州市余杭区良渚文化村 16 幢 191 室', '310000', '', 0),
  (14, 'E014', '何磊', 5, 4, 1, 0, 1, '1992-12-03', '2019-02-18', '330106199212031894', '6222021202000000014', '销售代表', '本科', '', '0571-88123414', '13805710014', 'e014@hengxin.example.com', '浙江省杭州市上城区采荷新村 17 幢 198 室', '310000', '2025年12月离职', 1),
  (15, 'E015', '钱雨', 7, 1, 0, 1, 0, '1991-01-19', '2020-10-12', '33010619910119550X', '6222021202000000015', '行政助理', '本科', '', '0571-88123415', '13805710015', 'e015@hengxin.example.com', '浙江省杭州市西湖区翠苑一区 18 幢 205 室', '310000', '', 0);

-- Outside parties: customers (ClientFlag), suppliers (VendorFlag), some both, a bank;
-- CreditLimit in ten-thousandths.
insert into T_Trader(KeyID, Code, Name, TraderTpID, TradTypeID, AreaID, DeptID, RepID, ClientFlag, VendorFlag, Contactor, LegalRep, Tel1, Tel2, Fax, TaxNum, BankAccNo, BankName, EMail, Address, Zip, CreditLimit, Remark, Closed) values
  (1, 'C001', '杭州联华超市有限公司', 1, 2, 3, 4, 5, 1, 0, '沈建国', '周立华', '0571-87061234', '13905710001', '0571-87061235', '91330105MA27XK1A2B', '376058123456', '中国银行杭州湖墅支行', 'c001@trader1.example.com', '浙江省杭州市拱墅区湖墅南路 266 号', '310005', 3000000000, '年度经销合同客户', 0),
  (2, 'C002', '宁波甬信电子科技有限公司', 2, 1, 4, 4, 6, 1, 0, '陆海波', '陆海波', '0574-87651234', '13905710002', '0574-87651235', '91330212MA2CL7QX3D', '51010122000345678', '宁波银行鄞州支行', 'c002@trader2.example.com', '浙江省宁波市鄞州区天童南路 588 号', '315100', 1200000000, '', 0),
  (3, 'C003', '温州瓯海商贸有限公司', 2, 1, 5, 4, 6, 1, 0, '林晓东', '林国强', '0577-86541230', '13905710003', '', '91330304MA2AR4UJ5F', '905000120190012345', '温州银行瓯海支行', 'c003@trader3.example.com', '浙江省温州市瓯海区娄桥工业园 18 号', '325000', 800000000, '回款慢，注意控制信用额度', 0),
  (4, 'C004', '上海浦东星辰办公设备有限公司', 1, 1, 7, 4, 5, 1, 1, '顾敏', '顾长春', '021-58761234', '13905710004', '021-58761235', '91310115MA1K3B7C8G', '97160155260001234', '上海浦东发展银行张江支行', 'c004@trader4.example.com', '上海市浦东新区张杨路 1688 号 12 楼', '200135', 1500000000, '既是客户也是供应商', 0),
  (5, 'C005', '南京金陵数码城有限公司', 2, 2, 9, 5, 4, 1, 0, '吴志刚', '吴志刚', '025-84561234', '13905710005', '025-84561235', '91320104MA1N2P3Q4H', '0154210000012345', '南京银行新街口支行', 'c005@trader5.example.com', '江苏省南京市秦淮区中山南路 211 号', '210005', 1000000000, '付款周期长', 0),
  (6, 'C006', '苏州工业园区创新科技有限公司', 1, 3, 10, 4, 5, 1, 0, '钱丽娟', '钱伟', '0512-62881234', '13905710006', '0512-62881235', '91320594MA1P8R2S3J', '512903456710101', '招商银行苏州工业园区支行', 'c006@trader6.example.com', '江苏省苏州市工业园区星湖街 328 号', '215123', 2000000000, '', 0),
  (7, 'C007', '广州天河百盛贸易有限公司', 2, 1, 13, 5, 7, 1, 0, '梁志伟', '梁志伟', '020-38761234', '13905710007', '020-38761235', '91440106MA5ABC1D2K', '05871000123456', '广州农商银行天河支行', 'c007@trader7.example.com', '广东省广州市天河区天河路 385 号', '510620', 1200000000, '', 0),
  (8, 'C008', '深圳南山智联科技有限公司', 1, 3, 14, 5, 7, 1, 1, '邓家豪', '邓文', '0755-86541234', '13905710008', '0755-86541235', '91440300MA5DEF3G4L', '11014567891234', '平安银行深圳科技园支行', 'c008@trader8.example.com', '广东省深圳市南山区科技园科苑路 15 号', '518057', 1500000000, '互为供销', 0),
  (9, 'C009', '北京中关村海龙电子有限公司', 2, 2, 17, 5, 4, 1, 0, '赵雪', '赵宏', '010-62651234', '13905710009', '010-62651235', '91110108MA01HIJ5KM', '01090312345678901', '北京银行中关村支行', 'c009@trader9.example.com', '北京市海淀区中关村大街 1 号海龙大厦 8 层', '100080', 1000000000, '先款后货', 0),
  (10, 'C010', '杭州滨江科技园管理有限公司', 1, 4, 3, 8, 12, 1, 0, '方建平', '何永明', '0571-86691234', '13905710010', '', '91330108MA27LMN6PQ', '3301040160012345678', '杭州银行滨江支行', 'c010@trader10.example.com', '浙江省杭州市滨江区江南大道 3850 号', '310053', 1000000000, '设备维保合同，按月结算', 0),
  (11, 'C011', '杭州市西湖区政府采购中心', 1, 6, 3, 3, 4, 1, 0, '褚燕', '', '0571-87971234', '13905710011', '0571-87971235', '', '', '', 'cgzx@xihu.example.gov.cn', '浙江省杭州市西湖区文三路 300 号', '310012', 5000000000, '政府采购项目，按合同进度付款', 0),
  (12, 'S001', '宁波北仑港物流有限公司', 4, 4, 4, 7, 10, 0, 1, '徐海军', '徐海军', '0574-86871234', '13905710012', '0574-86871235', '91330206MA2GRS7TUV', '71010122000987654', '宁波银行北仑支行', 's001@trader12.example.com', '浙江省宁波市北仑区新碶明州路 88 号', '315800', 0, '进口货物港口物流', 0),
  (13, 'S002', '深圳华强电子器件有限公司', 3, 1, 14, 6, 8, 0, 1, '蔡振华', '蔡振华', '0755-83671234', '13905710013', '0755-83671235', '91440300MA5GWX8YZA', '755912345610201', '招商银行深圳华强支行', 's002@trader13.example.com', '广东省深圳市福田区华强北路 1002 号', '518031', 0, '', 0),
  (14, 'S003', '东莞长安电器制造有限公司', 3, 3, 15, 6, 9, 0, 1, '莫少华', '莫国雄', '0769-85531234', '13905710014', '0769-85531235', '91441900MA4UBC9DEF', '550000123456789', '东莞银行长安支行', 's003@trader14.example.com', '广东省东莞市长安镇长青南路 99 号', '523850', 0, '60天账期', 0),
  (15, 'S004', '苏州佳能办公设备有限公司', 3, 3, 10, 6, 8, 0, 1, '唐建', '唐志明', '0512-68251234', '13905710015', '0512-68251235', '91320505MA1QGH1IJK', '467358012345', '中国银行苏州高新支行', 's004@trader15.example.com', '江苏省苏州市高新区长江路 211 号', '215011', 0, '需预付部分货款', 0),
  (16, 'S005', '上海联想电脑销售有限公司', 3, 1, 7, 6, 8, 0, 1, '韩磊', '韩东', '021-64851234', '13905710016', '021-64851235', '91310104MA1LMN2OPQ', '1001234509000123456', '中国工商银行上海徐汇支行', 's005@trader16.example.com', '上海市徐汇区漕溪北路 88 号', '200030', 0, '', 0),
  (17, 'S006', '杭州顺丰速运有限公司', 3, 4, 3, 7, 10, 0, 1, '杨帆', '', '0571-95338000', '13905710017', '', '91330110MA28RST3UV', '33050161742700012345', '中国建设银行杭州余杭支行', 's006@trader17.example.com', '浙江省杭州市余杭区仓前街道良睦路 999 号', '311121', 0, '每周配送，月结', 0),
  (18, 'S007', '杭州文三路办公用品商行', 4, 2, 3, 2, 15, 0, 1, '冯小梅', '冯建', '0571-88211234', '13905710018', '', '92330106MA2H12345X', '', '', 's007@trader18.example.com', '浙江省杭州市西湖区文三路 118 号', '310012', 0, '现款采购', 0),
  (19, 'S008', '杭州中策物业管理有限公司', 6, 4, 3, 1, 15, 0, 1, '秦伟', '秦国平', '0571-88231234', '13905710019', '0571-88231235', '91330106MA27WXY4ZA', '1202021309900765432', '中国工商银行杭州文三路支行', 's008@trader19.example.com', '浙江省杭州市西湖区文三路 398 号东信大厦 1 楼', '310013', 0, '办公室及仓库出租方', 0),
  (20, 'S009', '中国电信股份有限公司杭州分公司', 6, 4, 3, 2, 3, 0, 1, '客户经理', '', '0571-10000', '', '', '91330100MA27ABC5DE', '', '', 's009@trader20.example.com', '浙江省杭州市上城区解放路 220 号', '310009', 0, '', 0),
  (21, 'S010', '国网浙江省电力有限公司杭州供电公司', 6, 4, 3, 2, 3, 0, 1, '营业厅', '', '0571-95598', '', '', '91330100MA27FGH6IJ', '', '', 's010@trader21.example.com', '浙江省杭州市上城区解放东路 59 号', '310016', 0, '', 0),
  (22, 'B001', '杭州银行科技支行', 5, 5, 3, 2, 2, 0, 0, '许晴', '', '0571-85101234', '13905710022', '0571-85101235', '', '', '', 'b001@trader22.example.com', '浙江省杭州市西湖区黄龙路 1 号', '310007', 0, '流动资金贷款银行', 0),
  (23, 'C012', '温州永强五金机电有限公司', 2, 3, 5, 4, 6, 1, 1, '潘成', '潘成', '0577-86891234', '13905710023', '0577-86891235', '91330303MA2ALM7NOP', '58610012345678', '浙江民泰商业银行龙湾支行', 'c012@trader23.example.com', '浙江省温州市龙湾区永强大道 2288 号', '325024', 800000000, '互为供销，另有短期借款往来', 0),
  (24, 'C013', '杭州宏达贸易有限公司', 2, 1, 3, 1, 1, 1, 0, '鲍宏达', '鲍宏达', '0571-86701234', '13905710024', '', '91330102MA27QRS8TU', '3310010010120100123456', '浙商银行杭州分行', 'c013@trader24.example.com', '浙江省杭州市上城区钱江路 58 号', '310002', 500000000, '关联企业，有借款往来', 0),
  (25, 'C014', '义乌荣盛小商品商行', 2, 2, 6, 4, 14, 1, 0, '骆荣盛', '骆荣盛', '0579-85261234', '13905710025', '', '92330782MA2DEF9GHI', '', '', 'c014@trader25.example.com', '浙江省义乌市福田街道国际商贸城四区 8 街', '322000', 0, '已停止合作', 1);

-- The two user-defined classifications, used for projects: T_ObjectTp the kind of project,
-- T_Object the projects.
insert into T_ObjectTp(KeyID, Code, Name, Closed) values
  (1, '01', '销售项目', 0),
  (2, '02', '工程项目', 0),
  (3, '03', '内部项目', 0);
insert into T_Object(KeyID, Code, Name, ObjectTpID, Closed) values
  (1, '0001', '西湖区政府办公设备采购项目', 2, 0),
  (2, '0002', '滨江科技园设备维保项目', 2, 0),
  (3, '0003', '联华超市年度经销合同', 1, 0),
  (4, '0004', '电商渠道销售', 1, 0),
  (5, '0005', '仓库改造', 3, 0),
  (6, '0006', '信息化建设', 3, 0),
  (7, '0007', '华南市场开拓', 1, 0);

-- ---------------------------------------------------------------- 收入单 (type 10) with lines M_RInvoS
-- DueDate = BillDate + DueDay. DoneAmt is the part received (paid) with the bill, into
-- (out of) AccountID; the rest is settled by the collections (payments) further below.
-- A periodic transaction's template (TradTempFlag 1, code 模板-nnnn) and the bills made
-- from it carry its key in TradingID.
-- 2026 年 1 月
insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-01-0001 2026-01-05 宁波甬信电子科技有限公司，应收 6,000.00，定期交易 0001
  (1, '2026-01-0001', '2026-01-05', 3, '2026-01-05 10:39:27', 1, 2, '2026-01-05 15:13:50', 0, null, null, 0, null, 0, 1, 4, 6, 1, 2, null, 60000000, 0, 30, '2026-02-04', null, null, null, '租期一年，按季收取'),
  -- 模板-0001 2026-01-05 宁波甬信电子科技有限公司，应收 6,000.00，定期交易 0001  [定期交易模板]
  (2, '模板-0001', '2026-01-05', 3, '2026-01-05 10:47:27', 0, null, null, 0, null, null, 0, null, 1, 1, 4, 6, 1, 2, null, 60000000, 0, 30, '2026-02-04', null, null, '', '租期一年，按季收取'),
  -- 2026-01-0002 2026-01-10 温州瓯海商贸有限公司，应收 55,887.00
  (3, '2026-01-0002', '2026-01-10', 2, '2026-01-10 10:16:43', 1, 2, '2026-01-10 16:27:10', 0, null, null, 0, null, 0, null, 4, 6, 1, 3, null, 558870000, 0, 30, '2026-02-09', null, null, null, ''),
  -- 2026-01-0003 2026-01-16 杭州联华超市有限公司，应收 215,616.00
  (4, '2026-01-0003', '2026-01-16', 3, '2026-01-16 09:53:33', 1, 2, '2026-01-16 17:15:53', 0, null, null, 0, null, 0, null, 4, 5, 1, 1, null, 2156160000, 0, 30, '2026-02-15', null, null, null, ''),
  -- 2026-01-0004 2026-01-16 宁波甬信电子科技有限公司，应收 74,936.00
  (5, '2026-01-0004', '2026-01-16', 3, '2026-01-16 10:06:16', 1, 2, '2026-01-16 18:58:23', 0, null, null, 0, null, 0, null, 4, 6, 1, 2, null, 749360000, 0, 45, '2026-03-02', null, null, null, ''),
  -- 2026-01-0005 2026-01-17 温州瓯海商贸有限公司，应收 136,585.00，现收 29,400.00
  (6, '2026-01-0005', '2026-01-17', 3, '2026-01-17 08:00:06', 1, 2, '2026-01-18 14:07:06', 0, null, null, 0, null, 0, null, 4, 6, 1, 3, null, 1365850000, 294000000, 30, '2026-02-16', 2, 4, null, ''),
  -- 2026-01-0006 2026-01-21 义乌荣盛小商品商行，应收 46,966.00，现收 46,966.00
  (7, '2026-01-0006', '2026-01-21', 2, '2026-01-21 12:28:07', 1, 2, '2026-01-23 18:33:29', 0, null, null, 0, null, 0, null, 4, 14, 1, 25, null, 469660000, 469660000, 30, '2026-02-20', 4, 4, null, ''),
  -- 2026-01-0007 2026-01-28 无往来单位，应收 18,384.50，现收 18,384.50
  (8, '2026-01-0007', '2026-01-28', 3, '2026-01-28 10:16:52', 1, 2, '2026-01-29 18:52:54', 0, null, null, 0, null, 0, null, 4, 5, 1, null, null, 183845000, 183845000, 0, '2026-01-28', 5, 8, null, '天猫店铺月度结算');
insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (1, 1, 1, 4, '会议设备季度租赁费', 60000000, 0, null, null, null),
  (2, 1, 1, 4, '会议设备季度租赁费', 60000000, 0, null, null, null),
  (3, 1, 1, 1, '销售数码复合机 1台，单价21327元', 213270000, 0, null, null, null),
  (3, 2, 2, 2, '销售墨盒 96个，单价360元', 345600000, 0, null, null, null),
  (4, 1, 1, 1, '销售高速扫描仪 17台，单价5968元', 1014560000, 0, 1, 3, null),
  (4, 2, 2, 1, '销售投影仪 16台，单价7135元', 1141600000, 0, 1, 3, null),
  (5, 1, 1, 1, '销售数码复合机 4台，单价17484元', 699360000, 0, null, null, null),
  (5, 2, 2, 3, '设备安装调试服务', 50000000, 0, null, null, null),
  (6, 1, 1, 1, '销售投影仪 13台，单价7545元', 980850000, 294000000, null, null, null),
  (6, 2, 2, 2, '销售A4复印纸（箱） 275个，单价140元', 385000000, 0, null, null, null),
  (7, 1, 1, 2, '销售A4复印纸（箱） 144个，单价162元', 233280000, 233280000, null, null, null),
  (7, 2, 2, 2, '销售墨盒 106个，单价223元', 236380000, 236380000, null, null, null),
  (8, 1, 1, 1, '1月网店商品销售', 145585000, 145585000, 1, 4, null),
  (8, 2, 2, 2, '1月网店耗材销售', 38260000, 38260000, 1, 4, null);
-- 2026 年 2 月
insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-02-0001 2026-02-01 宁波甬信电子科技有限公司，应收 71,905.00
  (9, '2026-02-0001', '2026-02-01', 3, '2026-02-01 09:31:13', 1, 2, '2026-02-01 15:08:29', 0, null, null, 0, null, 0, null, 4, 6, 1, 2, null, 719050000, 0, 45, '2026-03-18', null, null, null, ''),
  -- 2026-02-0002 2026-02-07 义乌荣盛小商品商行，应收 77,180.00，现收 77,180.00
  (10, '2026-02-0002', '2026-02-07', 2, '2026-02-07 09:08:12', 1, 2, '2026-02-08 17:43:54', 0, null, null, 0, null, 0, null, 4, 14, 1, 25, null, 771800000, 771800000, 30, '2026-03-09', 2, 2, '58564014', '送货上门'),
  -- 2026-02-0003 2026-02-09 杭州市西湖区政府采购中心，应收 65,914.00
  (11, '2026-02-0003', '2026-02-09', 3, '2026-02-09 11:11:40', 1, 2, '2026-02-09 17:17:43', 0, null, null, 0, null, 0, null, 3, 4, 1, 11, null, 659140000, 0, 60, '2026-04-10', null, null, null, '含税价'),
  -- 2026-02-0004 2026-02-14 苏州工业园区创新科技有限公司，应收 93,500.00，现收 28,000.00
  (12, '2026-02-0004', '2026-02-14', 3, '2026-02-14 08:48:45', 1, 2, '2026-02-14 14:37:47', 0, null, null, 0, null, 0, null, 4, 5, 1, 6, null, 935000000, 280000000, 45, '2026-03-31', 2, 4, null, '送货上门'),
  -- 2026-02-0005 2026-02-23 深圳南山智联科技有限公司，应收 214,689.00
  (13, '2026-02-0005', '2026-02-23', 3, '2026-02-23 12:24:14', 1, 2, '2026-02-25 16:26:51', 0, null, null, 0, null, 0, null, 5, 7, 1, 8, null, 2146890000, 0, 30, '2026-03-25', null, null, null, ''),
  -- 2026-02-0006 2026-02-28 无往来单位，应收 14,108.50，现收 14,108.50
  (14, '2026-02-0006', '2026-02-28', 2, '2026-02-28 12:08:47', 1, 2, '2026-02-28 15:16:25', 0, null, null, 0, null, 0, null, 4, 5, 1, null, null, 141085000, 141085000, 0, '2026-02-28', 5, 8, null, '天猫店铺月度结算');
insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (9, 1, 1, 2, '销售A4复印纸（箱） 233个，单价160元', 372800000, 0, null, null, null),
  (9, 2, 2, 3, '设备安装调试服务', 29000000, 0, null, null, null),
  (9, 3, 3, 2, '销售墨盒 135个，单价235元', 317250000, 0, null, null, null),
  (10, 1, 1, 1, '销售碎纸机 68台，单价1135元', 771800000, 771800000, null, null, null),
  (11, 1, 1, 2, '销售A4复印纸（箱） 186个，单价179元', 332940000, 0, 2, 1, null),
  (11, 2, 2, 2, '销售A4复印纸（箱） 233个，单价140元', 326200000, 0, 2, 1, null),
  (12, 1, 1, 1, '销售多功能一体机 17台，单价5500元', 935000000, 280000000, null, null, null),
  (13, 1, 1, 1, '销售激光打印机 23台，单价4510元', 1037300000, 0, 1, 7, null),
  (13, 2, 2, 1, '销售人脸识别考勤机 61台，单价1819元', 1109590000, 0, null, null, null),
  (14, 1, 1, 1, '2月网店商品销售', 114835000, 114835000, 1, 4, null),
  (14, 2, 2, 2, '2月网店耗材销售', 26250000, 26250000, 1, 4, null);
-- 2026 年 3 月
insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-03-0001 2026-03-05 杭州滨江科技园管理有限公司，应收 72,789.00
  (15, '2026-03-0001', '2026-03-05', 3, '2026-03-05 11:46:50', 1, 2, '2026-03-05 16:13:37', 0, null, null, 0, null, 0, null, 8, 12, 1, 10, null, 727890000, 0, 15, '2026-03-20', null, null, null, '按合同分批交货'),
  -- 2026-03-0002 2026-03-13 杭州市西湖区政府采购中心，应收 10,867.00
  (16, '2026-03-0002', '2026-03-13', 3, '2026-03-13 12:39:43', 1, 2, '2026-03-15 16:39:08', 0, null, null, 0, null, 0, null, 3, 4, 1, 11, null, 108670000, 0, 60, '2026-05-12', null, null, null, ''),
  -- 2026-03-0003 2026-03-15 宁波甬信电子科技有限公司，应收 112,868.00
  (17, '2026-03-0003', '2026-03-15', 3, '2026-03-15 11:24:45', 1, 2, '2026-03-16 16:22:27', 0, null, null, 0, null, 0, null, 4, 6, 1, 2, null, 1128680000, 0, 45, '2026-04-29', null, null, null, ''),
  -- 2026-03-0004 2026-03-15 杭州滨江科技园管理有限公司，应收 8,000.00，定期交易 0005
  (18, '2026-03-0004', '2026-03-15', 3, '2026-03-15 12:31:14', 1, 2, '2026-03-15 17:24:33', 0, null, null, 0, null, 0, 5, 8, 12, 1, 10, null, 80000000, 0, 15, '2026-03-30', null, null, null, '维保合同按月收费'),
  -- 模板-0002 2026-03-15 杭州滨江科技园管理有限公司，应收 8,000.00，定期交易 0005  [定期交易模板]
  (19, '模板-0002', '2026-03-15', 3, '2026-03-15 12:38:14', 0, null, null, 0, null, null, 0, null, 1, 5, 8, 12, 1, 10, null, 80000000, 0, 15, '2026-03-30', null, null, '', '维保合同按月收费'),
  -- 2026-03-0005 2026-03-16 杭州联华超市有限公司，应收 117,572.00
  (20, '2026-03-0005', '2026-03-16', 3, '2026-03-16 11:38:41', 1, 2, '2026-03-17 16:09:34', 0, null, null, 0, null, 0, null, 4, 5, 1, 1, null, 1175720000, 0, 30, '2026-04-15', null, null, null, ''),
  -- 2026-03-0006 2026-03-17 深圳南山智联科技有限公司，应收 96,050.00
  (21, '2026-03-0006', '2026-03-17', 3, '2026-03-17 10:44:32', 1, 2, '2026-03-17 16:05:13', 0, null, null, 0, null, 0, null, 5, 7, 1, 8, null, 960500000, 0, 30, '2026-04-16', null, null, null, '含税价'),
  -- 2026-03-0007 2026-03-21 杭州银行科技支行，应收 2,566.27，现收 2,566.27
  (22, '2026-03-0007', '2026-03-21', 3, '2026-03-21 12:56:25', 1, 2, '2026-03-22 17:16:27', 0, null, null, 0, null, 0, null, 2, 3, 1, 22, null, 25662700, 25662700, 0, '2026-03-21', 2, 7, null, '银行结息单'),
  -- 2026-03-0008 2026-03-28 无往来单位，应收 11,977.00，现收 11,977.00
  (23, '2026-03-0008', '2026-03-28', 3, '2026-03-28 08:11:25', 1, 2, '2026-03-29 15:39:32', 0, null, null, 0, null, 0, null, 4, 5, 1, null, null, 119770000, 119770000, 0, '2026-03-28', 5, 8, null, '天猫店铺月度结算');
insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (15, 1, 1, 2, '销售A4复印纸（箱） 181个，单价135元', 244350000, 0, null, null, null),
  (15, 2, 2, 1, '销售会议平板 3台，单价14418元', 432540000, 0, null, null, null),
  (15, 3, 3, 3, '设备安装调试服务', 51000000, 0, null, null, null),
  (16, 1, 1, 2, '销售墨盒 27个，单价221元', 59670000, 0, 2, 1, null),
  (16, 2, 2, 3, '设备安装调试服务', 49000000, 0, 2, 1, null),
  (17, 1, 1, 1, '销售商用笔记本电脑 14台，单价8062元', 1128680000, 0, null, null, null),
  (18, 1, 1, 4, '打印及会议设备月度维保服务', 80000000, 0, 2, 2, null),
  (19, 1, 1, 4, '打印及会议设备月度维保服务', 80000000, 0, 2, 2, null),
  (20, 1, 1, 1, '销售投影仪 26台，单价4522元', 1175720000, 0, 1, 3, null),
  (21, 1, 1, 1, '销售激光打印机 30台，单价3125元', 937500000, 0, null, null, null),
  (21, 2, 2, 3, '设备安装调试服务', 23000000, 0, null, null, null),
  (22, 1, 1, 5, '03月季度结息', 25662700, 25662700, null, null, null),
  (23, 1, 1, 1, '3月网店商品销售', 97750000, 97750000, 1, 4, null),
  (23, 2, 2, 2, '3月网店耗材销售', 22020000, 22020000, 1, 4, null);
-- 2026 年 4 月
insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-04-0001 2026-04-05 宁波甬信电子科技有限公司，应收 6,000.00，定期交易 0001
  (24, '2026-04-0001', '2026-04-05', 3, '2026-04-05 12:24:08', 1, 2, '2026-04-06 16:51:41', 0, null, null, 0, null, 0, 1, 4, 6, 1, 2, null, 60000000, 0, 30, '2026-05-05', null, null, null, '租期一年，按季收取'),
  -- 2026-04-0002 2026-04-10 广州天河百盛贸易有限公司，应收 143,727.00
  (25, '2026-04-0002', '2026-04-10', 2, '2026-04-10 11:15:34', 1, 2, '2026-04-11 16:06:47', 0, null, null, 0, null, 0, null, 5, 7, 1, 7, null, 1437270000, 0, 30, '2026-05-10', null, null, null, '按合同分批交货'),
  -- 2026-04-0003 2026-04-15 杭州滨江科技园管理有限公司，应收 8,000.00，定期交易 0005
  (26, '2026-04-0003', '2026-04-15', 3, '2026-04-15 08:26:58', 1, 2, '2026-04-15 15:16:17', 0, null, null, 0, null, 0, 5, 8, 12, 1, 10, null, 80000000, 0, 15, '2026-04-30', null, null, null, '维保合同按月收费'),
  -- 2026-04-0004 2026-04-16 宁波甬信电子科技有限公司，应收 203,268.00
  (27, '2026-04-0004', '2026-04-16', 3, '2026-04-16 09:19:56', 1, 2, '2026-04-17 18:03:53', 0, null, null, 0, null, 0, null, 4, 6, 1, 2, null, 2032680000, 0, 45, '2026-05-31', null, null, null, '送货上门'),
  -- 2026-04-0005 2026-04-16 南京金陵数码城有限公司，应收 56,800.00
  (28, '2026-04-0005', '2026-04-16', 3, '2026-04-16 08:58:02', 1, 2, '2026-04-17 14:49:16', 0, null, null, 0, null, 0, null, 5, 4, 1, 5, null, 568000000, 0, 60, '2026-06-15', null, null, null, '门店开业备货'),
  -- 2026-04-0006 2026-04-20 杭州宏达贸易有限公司，应收 128,871.00
  (29, '2026-04-0006', '2026-04-20', 3, '2026-04-20 08:28:48', 1, 2, '2026-04-21 14:16:19', 0, null, null, 0, null, 0, null, 1, 1, 1, 24, null, 1288710000, 0, 30, '2026-05-20', null, null, null, ''),
  -- 2026-04-0007 2026-04-23 南京金陵数码城有限公司，应收 97,605.00，现收 97,605.00
  (30, '2026-04-0007', '2026-04-23', 3, '2026-04-23 11:36:56', 1, 2, '2026-04-23 14:29:14', 0, null, null, 0, null, 0, null, 5, 4, 1, 5, null, 976050000, 976050000, 60, '2026-06-22', 2, 2, '23048596', '按合同分批交货'),
  -- 2026-04-0008 2026-04-24 苏州工业园区创新科技有限公司，应收 106,395.00
  (31, '2026-04-0008', '2026-04-24', 3, '2026-04-24 08:23:29', 1, 2, '2026-04-26 15:16:10', 0, null, null, 0, null, 0, null, 4, 5, 1, 6, null, 1063950000, 0, 45, '2026-06-08', null, null, null, ''),
  -- 2026-04-0009 2026-04-28 无往来单位，应收 13,013.00，现收 13,013.00
  (32, '2026-04-0009', '2026-04-28', 3, '2026-04-28 11:57:15', 1, 2, '2026-04-30 16:34:09', 0, null, null, 0, null, 0, null, 4, 5, 1, null, null, 130130000, 130130000, 0, '2026-04-28', 5, 8, null, '天猫店铺月度结算'),
  -- 2026-04-0010 2026-04-28 宁波北仑港物流有限公司，应收 3,260.00，现收 3,260.00
  (33, '2026-04-0010', '2026-04-28', 2, '2026-04-28 08:17:53', 1, 2, '2026-04-30 16:08:56', 0, null, null, 0, null, 0, null, 7, 10, 1, 12, null, 32600000, 32600000, 0, '2026-04-28', 3, 4, null, '');
insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (24, 1, 1, 4, '会议设备季度租赁费', 60000000, 0, null, null, null),
  (25, 1, 1, 1, '销售商用笔记本电脑 10台，单价8548元', 854800000, 0, 1, 7, null),
  (25, 2, 2, 2, '销售投影仪灯泡 21个，单价899元', 188790000, 0, null, null, null),
  (25, 3, 3, 2, '销售电源适配器 296个，单价133元', 393680000, 0, 1, 7, null),
  (26, 1, 1, 4, '打印及会议设备月度维保服务', 80000000, 0, 2, 2, null),
  (27, 1, 1, 1, '销售商用笔记本电脑 18台，单价6175元', 1111500000, 0, null, null, null),
  (27, 2, 2, 1, '销售商用笔记本电脑 13台，单价7086元', 921180000, 0, null, null, null),
  (28, 1, 1, 1, '销售商用笔记本电脑 8台，单价5600元', 448000000, 0, null, null, null),
  (28, 2, 2, 2, '销售墨盒 100个，单价120元', 120000000, 0, null, null, null),
  (29, 1, 1, 1, '销售数码复合机 4台，单价30228元', 1209120000, 0, null, null, null),
  (29, 2, 2, 1, '销售人脸识别考勤机 3台，单价2653元', 79590000, 0, null, null, null),
  (30, 1, 1, 1, '销售会议平板 5台，单价19521元', 976050000, 976050000, null, null, null),
  (31, 1, 1, 1, '销售碎纸机 73台，单价1395元', 1018350000, 0, null, null, null),
  (31, 2, 2, 2, '销售原装硒鼓 6个，单价760元', 45600000, 0, null, null, null),
  (32, 1, 1, 1, '4月网店商品销售', 108140000, 108140000, 1, 4, null),
  (32, 2, 2, 2, '4月网店耗材销售', 21990000, 21990000, 1, 4, null),
  (33, 1, 1, 6, '收取港口物流服务返利', 32600000, 32600000, null, null, null);
-- 2026 年 5 月
insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-05-0001 2026-05-04 广州天河百盛贸易有限公司，应收 30,025.00，现收 8,300.00
  (34, '2026-05-0001', '2026-05-04', 2, '2026-05-04 08:23:39', 1, 2, '2026-05-04 16:34:18', 0, null, null, 0, null, 0, null, 5, 7, 1, 7, null, 300250000, 83000000, 30, '2026-06-03', 2, 4, null, ''),
  -- 2026-05-0002 2026-05-11 杭州宏达贸易有限公司，应收 34,928.00
  (35, '2026-05-0002', '2026-05-11', 3, '2026-05-11 10:24:27', 1, 2, '2026-05-13 16:06:03', 0, null, null, 0, null, 0, null, 1, 1, 1, 24, null, 349280000, 0, 30, '2026-06-10', null, null, null, '送货上门'),
  -- 2026-05-0003 2026-05-15 杭州滨江科技园管理有限公司，应收 8,000.00，定期交易 0005
  (36, '2026-05-0003', '2026-05-15', 3, '2026-05-15 12:01:26', 1, 2, '2026-05-16 14:39:24', 0, null, null, 0, null, 0, 5, 8, 12, 1, 10, null, 80000000, 0, 15, '2026-05-30', null, null, null, '维保合同按月收费'),
  -- 2026-05-0004 2026-05-17 苏州工业园区创新科技有限公司，应收 96,830.00
  (37, '2026-05-0004', '2026-05-17', 3, '2026-05-17 11:55:12', 1, 2, '2026-05-17 14:11:38', 0, null, null, 0, null, 0, null, 4, 5, 1, 6, null, 968300000, 0, 45, '2026-07-01', null, null, null, ''),
  -- 2026-05-0005 2026-05-19 上海浦东星辰办公设备有限公司，应收 184,400.00，现收 184,400.00
  (38, '2026-05-0005', '2026-05-19', 3, '2026-05-19 12:19:10', 1, 2, '2026-05-20 17:56:40', 0, null, null, 0, null, 0, null, 4, 5, 1, 4, null, 1844000000, 1844000000, 30, '2026-06-18', 2, 4, null, ''),
  -- 2026-05-0006 2026-05-25 宁波甬信电子科技有限公司，应收 115,560.00
  (39, '2026-05-0006', '2026-05-25', 3, '2026-05-25 11:52:30', 1, 2, '2026-05-25 18:32:40', 0, null, null, 0, null, 0, null, 4, 6, 1, 2, null, 1155600000, 0, 45, '2026-07-09', null, null, null, ''),
  -- 2026-05-0007 2026-05-28 无往来单位，应收 12,499.00，现收 12,499.00
  (40, '2026-05-0007', '2026-05-28', 3, '2026-05-28 09:27:47', 1, 2, '2026-05-28 17:44:54', 0, null, null, 0, null, 0, null, 4, 5, 1, null, null, 124990000, 124990000, 0, '2026-05-28', 5, 8, null, '天猫店铺月度结算');
insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (34, 1, 1, 1, '销售数码复合机 1台，单价27725元', 277250000, 83000000, 1, 7, null),
  (34, 2, 2, 3, '设备安装调试服务', 23000000, 0, null, null, null),
  (35, 1, 1, 1, '销售碎纸机 37台，单价944元', 349280000, 0, null, null, null),
  (36, 1, 1, 4, '打印及会议设备月度维保服务', 80000000, 0, 2, 2, null),
  (37, 1, 1, 1, '销售多功能一体机 23台，单价4210元', 968300000, 0, null, null, null),
  (38, 1, 1, 1, '销售会议平板 7台，单价16435元', 1150450000, 1150450000, null, null, null),
  (38, 2, 2, 1, '销售会议平板 5台，单价13871元', 693550000, 693550000, null, null, null),
  (39, 1, 1, 1, '销售液晶显示器 120台，单价963元', 1155600000, 0, null, null, null),
  (40, 1, 1, 1, '5月网店商品销售', 101080000, 101080000, 1, 4, null),
  (40, 2, 2, 2, '5月网店耗材销售', 23910000, 23910000, 1, 4, null);
-- 2026 年 6 月
insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-06-0001 2026-06-06 南京金陵数码城有限公司，应收 27,444.00
  (41, '2026-06-0001', '2026-06-06', 3, '2026-06-06 08:11:06', 1, 2, '2026-06-06 14:46:32', 0, null, null, 0, null, 0, null, 5, 4, 1, 5, null, 274440000, 0, 60, '2026-08-05', null, null, null, ''),
  -- 2026-06-0002 2026-06-09 宁波甬信电子科技有限公司，应收 137,959.00
  (42, '2026-06-0002', '2026-06-09', 2, '2026-06-09 10:05:35', 1, 2, '2026-06-09 16:17:28', 0, null, null, 0, null, 0, null, 4, 6, 1, 2, null, 1379590000, 0, 45, '2026-07-24', null, null, null, '含税价'),
  -- 2026-06-0003 2026-06-15 杭州滨江科技园管理有限公司，应收 8,000.00，定期交易 0005
  (43, '2026-06-0003', '2026-06-15', 3, '2026-06-15 09:56:55', 1, 2, '2026-06-16 14:51:07', 0, null, null, 0, null, 0, 5, 8, 12, 1, 10, null, 80000000, 0, 15, '2026-06-30', null, null, null, '维保合同按月收费'),
  -- 2026-06-0004 2026-06-16 杭州联华超市有限公司，应收 19,902.00
  (44, '2026-06-0004', '2026-06-16', 2, '2026-06-16 12:50:26', 1, 2, '2026-06-18 16:03:32', 0, null, null, 0, null, 0, null, 4, 5, 1, 1, null, 199020000, 0, 30, '2026-07-16', null, null, null, '送货上门'),
  -- 2026-06-0005 2026-06-16 上海浦东星辰办公设备有限公司，应收 15,795.00
  (45, '2026-06-0005', '2026-06-16', 2, '2026-06-16 08:14:07', 1, 2, '2026-06-18 18:21:43', 0, null, null, 0, null, 0, null, 4, 5, 1, 4, null, 157950000, 0, 30, '2026-07-16', null, null, null, ''),
  -- 2026-06-0006 2026-06-16 杭州联华超市有限公司，应收 31,600.00，现收 31,600.00  [已冲红，红单 2026-06-0007]
  (46, '2026-06-0006', '2026-06-16', 2, '2026-06-16 10:07:10', 1, 2, '2026-06-18 17:35:19', 0, null, null, 1, 47, 0, null, 4, 5, 1, 1, null, 316000000, 316000000, 30, '2026-07-16', 2, 2, '31207745', '门店补货'),
  -- 2026-06-0007 2026-06-18 杭州联华超市有限公司，应收 -31,600.00，现收 -31,600.00  [红单，冲 2026-06-0006]
  (47, '2026-06-0007', '2026-06-18', 2, '2026-06-18 00:00:00', 1, 2, '2026-06-18 16:32:49', 0, null, null, 2, 46, 0, null, 4, 5, 1, 1, null, -316000000, -316000000, 30, '2026-07-18', 2, 2, '31207745', '门店补货'),
  -- 2026-06-0008 2026-06-20 北京中关村海龙电子有限公司，应收 38,000.00
  (48, '2026-06-0008', '2026-06-20', 2, '2026-06-20 12:27:56', 1, 2, '2026-06-20 15:59:08', 0, null, null, 0, null, 0, null, 5, 4, 1, 9, null, 380000000, 0, 30, '2026-07-20', null, null, null, '先款后货，已收预付款'),
  -- 2026-06-0009 2026-06-21 杭州银行科技支行，应收 2,194.79，现收 2,194.79
  (49, '2026-06-0009', '2026-06-21', 3, '2026-06-21 11:51:57', 1, 2, '2026-06-21 18:08:04', 0, null, null, 0, null, 0, null, 2, 3, 1, 22, null, 21947900, 21947900, 0, '2026-06-21', 2, 7, null, '银行结息单'),
  -- 2026-06-0010 2026-06-27 深圳南山智联科技有限公司，应收 18,288.00
  (50, '2026-06-0010', '2026-06-27', 3, '2026-06-27 10:10:59', 1, 2, '2026-06-27 15:34:59', 0, null, null, 0, null, 0, null, 5, 7, 1, 8, null, 182880000, 0, 30, '2026-07-27', null, null, null, ''),
  -- 2026-06-0011 2026-06-28 无往来单位，应收 12,233.80，现收 12,233.80
  (51, '2026-06-0011', '2026-06-28', 3, '2026-06-28 09:47:19', 1, 2, '2026-06-30 14:02:17', 0, null, null, 0, null, 0, null, 4, 5, 1, null, null, 122338000, 122338000, 0, '2026-06-28', 5, 8, null, '天猫店铺月度结算');
insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (41, 1, 1, 1, '销售激光打印机 6台，单价4574元', 274440000, 0, null, null, null),
  (42, 1, 1, 1, '销售碎纸机 65台，单价1571元', 1021150000, 0, null, null, null),
  (42, 2, 2, 1, '销售人脸识别考勤机 29台，单价1236元', 358440000, 0, null, null, null),
  (43, 1, 1, 4, '打印及会议设备月度维保服务', 80000000, 0, 2, 2, null),
  (44, 1, 1, 1, '销售会议平板 2台，单价9951元', 199020000, 0, 1, 3, null),
  (45, 1, 1, 2, '销售A4复印纸（箱） 117个，单价135元', 157950000, 0, null, null, null),
  (46, 1, 1, 1, '销售会议平板 2台，单价12800元', 256000000, 256000000, 1, 3, null),
  (46, 2, 2, 2, '销售A4复印纸（箱） 40个，单价150元', 60000000, 60000000, 1, 3, null),
  (47, 1, 1, 1, '销售会议平板 2台，单价12800元', -256000000, -256000000, 1, 3, null),
  (47, 2, 2, 2, '销售A4复印纸（箱） 40个，单价150元', -60000000, -60000000, 1, 3, null),
  (48, 1, 1, 1, '销售商用笔记本电脑 6台，单价5200元', 312000000, 0, null, null, null),
  (48, 2, 2, 2, '销售原装硒鼓 20个，单价340元', 68000000, 0, null, null, null),
  (49, 1, 1, 5, '06月季度结息', 21947900, 21947900, null, null, null),
  (50, 1, 1, 1, '销售会议平板 1台，单价18288元', 182880000, 0, 1, 7, null),
  (51, 1, 1, 1, '6月网店商品销售', 103468000, 103468000, 1, 4, null),
  (51, 2, 2, 2, '6月网店耗材销售', 18870000, 18870000, 1, 4, null);
-- 2026 年 7 月
insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-07-0001 2026-07-05 温州永强五金机电有限公司，应收 83,680.00，现收 24,200.00
  (52, '2026-07-0001', '2026-07-05', 3, '2026-07-05 11:24:10', 1, 2, '2026-07-06 17:39:50', 0, null, null, 0, null, 0, null, 4, 6, 1, 23, null, 836800000, 242000000, 30, '2026-08-04', 2, 4, null, ''),
  -- 2026-07-0002 2026-07-05 上海浦东星辰办公设备有限公司，应收 110,902.00
  (53, '2026-07-0002', '2026-07-05', 2, '2026-07-05 08:27:01', 1, 2, '2026-07-06 16:06:44', 0, null, null, 0, null, 0, null, 4, 5, 1, 4, null, 1109020000, 0, 30, '2026-08-04', null, null, null, ''),
  -- 2026-07-0003 2026-07-05 宁波甬信电子科技有限公司，应收 6,000.00，定期交易 0001
  (54, '2026-07-0003', '2026-07-05', 3, '2026-07-05 11:42:57', 1, 2, '2026-07-05 15:34:18', 0, null, null, 0, null, 0, 1, 4, 6, 1, 2, null, 60000000, 0, 30, '2026-08-04', null, null, null, '租期一年，按季收取'),
  -- 2026-07-0004 2026-07-13 杭州联华超市有限公司，应收 78,885.00，现收 78,885.00
  (55, '2026-07-0004', '2026-07-13', 2, '2026-07-13 09:56:31', 1, 2, '2026-07-13 15:55:25', 0, null, null, 0, null, 0, null, 4, 5, 1, 1, null, 788850000, 788850000, 30, '2026-08-12', 2, 4, null, ''),
  -- 2026-07-0005 2026-07-15 员工 郑凯，应收 1,500.00
  (56, '2026-07-0005', '2026-07-15', 3, '2026-07-15 12:30:53', 1, 2, '2026-07-16 14:55:35', 0, null, null, 0, null, 0, null, 7, 10, 0, null, 11, 15000000, 0, 30, '2026-08-14', null, null, null, '送货途中损坏投影仪一台，按公司规定由责任人赔偿'),
  -- 2026-07-0006 2026-07-15 杭州滨江科技园管理有限公司，应收 8,000.00，定期交易 0005
  (57, '2026-07-0006', '2026-07-15', 3, '2026-07-15 11:15:08', 1, 2, '2026-07-15 15:48:16', 0, null, null, 0, null, 0, 5, 8, 12, 1, 10, null, 80000000, 0, 15, '2026-07-30', null, null, null, '维保合同按月收费'),
  -- 2026-07-0007 2026-07-17 宁波甬信电子科技有限公司，应收 52,252.00
  (58, '2026-07-0007', '2026-07-17', 3, '2026-07-17 08:50:44', 1, 2, '2026-07-19 17:01:19', 0, null, null, 0, null, 0, null, 4, 6, 1, 2, null, 522520000, 0, 45, '2026-08-31', null, null, null, ''),
  -- 2026-07-0008 2026-07-21 温州瓯海商贸有限公司，应收 124,278.00
  (59, '2026-07-0008', '2026-07-21', 3, '2026-07-21 08:39:13', 1, 2, '2026-07-23 14:34:52', 0, null, null, 0, null, 0, null, 4, 6, 1, 3, null, 1242780000, 0, 30, '2026-08-20', null, null, null, ''),
  -- 2026-07-0009 2026-07-28 无往来单位，应收 16,766.00，现收 16,766.00
  (60, '2026-07-0009', '2026-07-28', 3, '2026-07-28 11:41:28', 1, 2, '2026-07-30 15:44:39', 0, null, null, 0, null, 0, null, 4, 5, 1, null, null, 167660000, 167660000, 0, '2026-07-28', 5, 8, null, '天猫店铺月度结算');
insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (52, 1, 1, 1, '销售多功能一体机 10台，单价8058元', 805800000, 242000000, null, null, null),
  (52, 2, 2, 3, '设备安装调试服务', 31000000, 0, null, null, null),
  (53, 1, 1, 1, '销售液晶显示器 71台，单价1562元', 1109020000, 0, null, null, null),
  (54, 1, 1, 4, '会议设备季度租赁费', 60000000, 0, null, null, null),
  (55, 1, 1, 1, '销售商用笔记本电脑 7台，单价6843元', 479010000, 479010000, 1, 3, null),
  (55, 2, 2, 1, '销售商用笔记本电脑 6台，单价5164元', 309840000, 309840000, 1, 3, null),
  (56, 1, 1, 6, '货损赔偿：投影仪一台', 15000000, 0, null, null, null),
  (57, 1, 1, 4, '打印及会议设备月度维保服务', 80000000, 0, 2, 2, null),
  (58, 1, 1, 2, '销售原装硒鼓 74个，单价340元', 251600000, 0, null, null, null),
  (58, 2, 2, 1, '销售人脸识别考勤机 13台，单价2084元', 270920000, 0, null, null, null),
  (59, 1, 1, 1, '销售投影仪 16台，单价4608元', 737280000, 0, null, null, null),
  (59, 2, 2, 1, '销售投影仪 10台，单价5055元', 505500000, 0, null, null, null),
  (60, 1, 1, 1, '7月网店商品销售', 150410000, 150410000, 1, 4, null),
  (60, 2, 2, 2, '7月网店耗材销售', 17250000, 17250000, 1, 4, null);
-- 2026 年 8 月
insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-08-0001 2026-08-05 苏州工业园区创新科技有限公司，应收 56,906.00
  (61, '2026-08-0001', '2026-08-05', 3, '2026-08-05 09:27:54', 1, 2, '2026-08-05 16:26:44', 0, null, null, 0, null, 0, null, 4, 5, 1, 6, null, 569060000, 0, 45, '2026-09-19', null, null, null, ''),
  -- 2026-08-0002 2026-08-05 广州天河百盛贸易有限公司，应收 42,350.00
  (62, '2026-08-0002', '2026-08-05', 2, '2026-08-05 11:12:38', 1, 2, '2026-08-05 15:11:39', 0, null, null, 0, null, 0, null, 5, 7, 1, 7, null, 423500000, 0, 30, '2026-09-04', null, null, null, ''),
  -- 2026-08-0003 2026-08-06 北京中关村海龙电子有限公司，应收 29,990.00
  (63, '2026-08-0003', '2026-08-06', 3, '2026-08-06 11:13:42', 1, 2, '2026-08-06 14:52:42', 0, null, null, 0, null, 0, null, 5, 4, 1, 9, null, 299900000, 0, 30, '2026-09-05', null, null, null, ''),
  -- 2026-08-0004 2026-08-12 苏州工业园区创新科技有限公司，应收 43,600.00  [作废]
  (64, '2026-08-0004', '2026-08-12', 2, '2026-08-12 11:37:06', 0, null, null, 1, 0, '2026-08-12 16:40:12', 0, null, 0, null, 4, 5, 1, 6, null, 436000000, 0, 45, '2026-09-26', null, null, null, '重复录入，作废'),
  -- 2026-08-0005 2026-08-14 杭州市西湖区政府采购中心，应收 63,742.00
  (65, '2026-08-0005', '2026-08-14', 3, '2026-08-14 11:20:02', 1, 2, '2026-08-15 17:20:35', 0, null, null, 0, null, 0, null, 3, 4, 1, 11, null, 637420000, 0, 60, '2026-10-13', null, null, null, '送货上门'),
  -- 2026-08-0006 2026-08-15 杭州滨江科技园管理有限公司，应收 8,000.00，定期交易 0005
  (66, '2026-08-0006', '2026-08-15', 3, '2026-08-15 11:47:37', 1, 2, '2026-08-17 16:56:26', 0, null, null, 0, null, 0, 5, 8, 12, 1, 10, null, 80000000, 0, 15, '2026-08-30', null, null, null, '维保合同按月收费'),
  -- 2026-08-0007 2026-08-21 杭州联华超市有限公司，应收 88,137.00
  (67, '2026-08-0007', '2026-08-21', 3, '2026-08-21 11:52:11', 1, 2, '2026-08-23 16:04:15', 0, null, null, 0, null, 0, null, 4, 5, 1, 1, null, 881370000, 0, 30, '2026-09-20', null, null, null, '按合同分批交货'),
  -- 2026-08-0008 2026-08-23 杭州宏达贸易有限公司，应收 131,134.00，现收 131,134.00
  (68, '2026-08-0008', '2026-08-23', 2, '2026-08-23 11:06:31', 1, 2, '2026-08-24 17:12:20', 0, null, null, 0, null, 0, null, 1, 1, 1, 24, null, 1311340000, 1311340000, 30, '2026-09-22', 4, 4, null, '按合同分批交货'),
  -- 2026-08-0009 2026-08-28 无往来单位，应收 12,131.50，现收 12,131.50
  (69, '2026-08-0009', '2026-08-28', 3, '2026-08-28 10:37:04', 1, 2, '2026-08-28 14:38:13', 0, null, null, 0, null, 0, null, 4, 5, 1, null, null, 121315000, 121315000, 0, '2026-08-28', 5, 8, null, '天猫店铺月度结算');
insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (61, 1, 1, 1, '销售碎纸机 37台，单价1538元', 569060000, 0, null, null, null),
  (62, 1, 1, 1, '销售投影仪 7台，单价4750元', 332500000, 0, 1, 7, null),
  (62, 2, 2, 3, '设备安装调试服务', 91000000, 0, 1, 7, null),
  (63, 1, 1, 2, '销售电源适配器 147个，单价170元', 249900000, 0, null, null, null),
  (63, 2, 2, 3, '设备安装调试服务', 50000000, 0, null, null, null),
  (64, 1, 1, 1, '销售数码复合机 2台，单价21800元', 436000000, 0, null, null, null),
  (65, 1, 1, 1, '销售液晶显示器 39台，单价1555元', 606450000, 0, 2, 1, null),
  (65, 2, 2, 2, '销售A4复印纸（箱） 19个，单价163元', 30970000, 0, 2, 1, null),
  (66, 1, 1, 4, '打印及会议设备月度维保服务', 80000000, 0, 2, 2, null),
  (67, 1, 1, 1, '销售商用笔记本电脑 11台，单价7467元', 821370000, 0, 1, 3, null),
  (67, 2, 2, 3, '设备安装调试服务', 8000000, 0, 1, 3, null),
  (67, 3, 3, 3, '设备安装调试服务', 52000000, 0, 1, 3, null),
  (68, 1, 1, 1, '销售高速扫描仪 9台，单价6046元', 544140000, 544140000, null, null, null),
  (68, 2, 2, 1, '销售投影仪 5台，单价8720元', 436000000, 436000000, null, null, null),
  (68, 3, 3, 2, '销售原装硒鼓 69个，单价480元', 331200000, 331200000, null, null, null),
  (69, 1, 1, 1, '8月网店商品销售', 88035000, 88035000, 1, 4, null),
  (69, 2, 2, 2, '8月网店耗材销售', 33280000, 33280000, 1, 4, null);
-- 2026 年 9 月
insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-09-0001 2026-09-04 深圳南山智联科技有限公司，应收 58,345.00
  (70, '2026-09-0001', '2026-09-04', 3, '2026-09-04 12:50:42', 1, 2, '2026-09-04 18:41:05', 0, null, null, 0, null, 0, null, 5, 7, 1, 8, null, 583450000, 0, 30, '2026-10-04', null, null, null, ''),
  -- 2026-09-0002 2026-09-07 苏州工业园区创新科技有限公司，应收 29,190.00
  (71, '2026-09-0002', '2026-09-07', 3, '2026-09-07 12:18:54', 1, 2, '2026-09-07 18:03:37', 0, null, null, 0, null, 0, null, 4, 5, 1, 6, null, 291900000, 0, 45, '2026-10-22', null, null, null, '按合同分批交货'),
  -- 2026-09-0003 2026-09-08 杭州市西湖区政府采购中心，应收 186,000.00
  (72, '2026-09-0003', '2026-09-08', 3, '2026-09-08 10:25:49', 1, 2, '2026-09-09 16:18:26', 0, null, null, 0, null, 0, null, 3, 4, 1, 11, null, 1860000000, 0, 60, '2026-11-07', null, null, null, '第一批交货，按合同验收后付款'),
  -- 2026-09-0004 2026-09-11 深圳南山智联科技有限公司，应收 102,080.00，现收 30,600.00
  (73, '2026-09-0004', '2026-09-11', 2, '2026-09-11 11:23:39', 1, 2, '2026-09-13 16:47:17', 0, null, null, 0, null, 0, null, 5, 7, 1, 8, null, 1020800000, 306000000, 30, '2026-10-11', 2, 4, null, '送货上门'),
  -- 2026-09-0005 2026-09-15 杭州滨江科技园管理有限公司，应收 8,000.00，定期交易 0005
  (74, '2026-09-0005', '2026-09-15', 3, '2026-09-15 11:24:16', 1, 2, '2026-09-15 17:07:21', 0, null, null, 0, null, 0, 5, 8, 12, 1, 10, null, 80000000, 0, 15, '2026-09-30', null, null, null, '维保合同按月收费'),
  -- 2026-09-0006 2026-09-21 杭州银行科技支行，应收 2,153.64，现收 2,153.64
  (75, '2026-09-0006', '2026-09-21', 3, '2026-09-21 12:16:37', 1, 2, '2026-09-21 14:41:26', 0, null, null, 0, null, 0, null, 2, 3, 1, 22, null, 21536400, 21536400, 0, '2026-09-21', 2, 7, null, '银行结息单'),
  -- 2026-09-0007 2026-09-24 南京金陵数码城有限公司，应收 49,944.00
  (76, '2026-09-0007', '2026-09-24', 3, '2026-09-24 10:21:51', 1, 2, '2026-09-24 17:21:33', 0, null, null, 0, null, 0, null, 5, 4, 1, 5, null, 499440000, 0, 60, '2026-11-23', null, null, null, ''),
  -- 2026-09-0008 2026-09-26 广州天河百盛贸易有限公司，应收 126,808.00
  (77, '2026-09-0008', '2026-09-26', 3, '2026-09-26 10:03:03', 1, 2, '2026-09-27 17:26:01', 0, null, null, 0, null, 0, null, 5, 7, 1, 7, null, 1268080000, 0, 30, '2026-10-26', null, null, null, '送货上门'),
  -- 2026-09-0009 2026-09-28 无往来单位，应收 17,037.00，现收 17,037.00
  (78, '2026-09-0009', '2026-09-28', 3, '2026-09-28 12:20:16', 1, 2, '2026-09-28 17:49:53', 0, null, null, 0, null, 0, null, 4, 5, 1, null, null, 170370000, 170370000, 0, '2026-09-28', 5, 8, null, '天猫店铺月度结算');
insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (70, 1, 1, 1, '销售投影仪 7台，单价8335元', 583450000, 0, null, null, null),
  (71, 1, 1, 1, '销售激光打印机 7台，单价4170元', 291900000, 0, null, null, null),
  (72, 1, 1, 1, '销售数码复合机 4台，单价28800元', 1152000000, 0, 2, 1, null),
  (72, 2, 2, 1, '销售会议平板 5台，单价13600元', 680000000, 0, 2, 1, null),
  (72, 3, 3, 3, '设备安装调试服务', 28000000, 0, 2, 1, null),
  (73, 1, 1, 1, '销售会议平板 10台，单价10208元', 1020800000, 306000000, 1, 7, null),
  (74, 1, 1, 4, '打印及会议设备月度维保服务', 80000000, 0, 2, 2, null),
  (75, 1, 1, 5, '09月季度结息', 21536400, 21536400, null, null, null),
  (76, 1, 1, 2, '销售电源适配器 99个，单价202元', 199980000, 0, null, null, null),
  (76, 2, 2, 2, '销售墨盒 186个，单价161元', 299460000, 0, null, null, null),
  (77, 1, 1, 1, '销售商用笔记本电脑 16台，单价5488元', 878080000, 0, null, null, null),
  (77, 2, 2, 2, '销售投影仪灯泡 40个，单价975元', 390000000, 0, null, null, null),
  (78, 1, 1, 1, '9月网店商品销售', 137420000, 137420000, 1, 4, null),
  (78, 2, 2, 2, '9月网店耗材销售', 32950000, 32950000, 1, 4, null);
-- 2026 年 10 月
insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-10-0001 2026-10-05 宁波甬信电子科技有限公司，应收 6,000.00，定期交易 0001
  (79, '2026-10-0001', '2026-10-05', 3, '2026-10-05 10:27:25', 1, 2, '2026-10-06 18:32:51', 0, null, null, 0, null, 0, 1, 4, 6, 1, 2, null, 60000000, 0, 30, '2026-11-04', null, null, null, '租期一年，按季收取'),
  -- 2026-10-0002 2026-10-15 南京金陵数码城有限公司，应收 29,568.00
  (80, '2026-10-0002', '2026-10-15', 3, '2026-10-15 09:39:37', 1, 2, '2026-10-16 17:10:17', 0, null, null, 0, null, 0, null, 5, 4, 1, 5, null, 295680000, 0, 60, '2026-12-14', null, null, null, '按合同分批交货'),
  -- 2026-10-0003 2026-10-15 杭州滨江科技园管理有限公司，应收 8,000.00，定期交易 0005
  (81, '2026-10-0003', '2026-10-15', 3, '2026-10-15 12:46:09', 1, 2, '2026-10-15 18:06:00', 0, null, null, 0, null, 0, 5, 8, 12, 1, 10, null, 80000000, 0, 15, '2026-10-30', null, null, null, '维保合同按月收费'),
  -- 2026-10-0004 2026-10-18 宁波甬信电子科技有限公司，应收 79,940.00
  (82, '2026-10-0004', '2026-10-18', 3, '2026-10-18 10:35:11', 1, 2, '2026-10-18 15:08:18', 0, null, null, 0, null, 0, null, 4, 6, 1, 2, null, 799400000, 0, 45, '2026-12-02', null, null, null, ''),
  -- 2026-10-0005 2026-10-18 上海浦东星辰办公设备有限公司，应收 20,584.00，现收 4,400.00
  (83, '2026-10-0005', '2026-10-18', 2, '2026-10-18 08:11:56', 1, 2, '2026-10-20 17:25:44', 0, null, null, 0, null, 0, null, 4, 5, 1, 4, null, 205840000, 44000000, 30, '2026-11-17', 2, 4, null, '送货上门'),
  -- 2026-10-0006 2026-10-18 杭州联华超市有限公司，应收 123,405.00
  (84, '2026-10-0006', '2026-10-18', 3, '2026-10-18 08:07:47', 1, 2, '2026-10-19 14:50:58', 0, null, null, 0, null, 0, null, 4, 5, 1, 1, null, 1234050000, 0, 30, '2026-11-17', null, null, null, ''),
  -- 2026-10-0007 2026-10-20 苏州工业园区创新科技有限公司，应收 28,599.00
  (85, '2026-10-0007', '2026-10-20', 3, '2026-10-20 08:22:36', 1, 2, '2026-10-22 16:38:20', 0, null, null, 0, null, 0, null, 4, 5, 1, 6, null, 285990000, 0, 45, '2026-12-04', null, null, null, ''),
  -- 2026-10-0008 2026-10-27 杭州联华超市有限公司，应收 36,862.00
  (86, '2026-10-0008', '2026-10-27', 2, '2026-10-27 11:08:15', 1, 2, '2026-10-29 15:20:36', 0, null, null, 0, null, 0, null, 4, 5, 1, 1, null, 368620000, 0, 30, '2026-11-26', null, null, null, '含税价'),
  -- 2026-10-0009 2026-10-28 无往来单位，应收 15,331.00，现收 15,331.00
  (87, '2026-10-0009', '2026-10-28', 3, '2026-10-28 12:27:44', 1, 2, '2026-10-29 15:45:40', 0, null, null, 0, null, 0, null, 4, 5, 1, null, null, 153310000, 153310000, 0, '2026-10-28', 5, 8, null, '天猫店铺月度结算'),
  -- 2026-10-0010 2026-10-28 杭州联华超市有限公司，应收 56,730.00
  (88, '2026-10-0010', '2026-10-28', 3, '2026-10-28 08:57:34', 1, 2, '2026-10-28 14:57:39', 0, null, null, 0, null, 0, null, 4, 5, 1, 1, null, 567300000, 0, 30, '2026-11-27', null, null, null, '双十一备货'),
  -- 2026-10-0011 2026-10-30 宁波北仑港物流有限公司，应收 2,980.00，现收 2,980.00
  (89, '2026-10-0011', '2026-10-30', 3, '2026-10-30 11:10:01', 1, 2, '2026-10-30 18:32:13', 0, null, null, 0, null, 0, null, 7, 10, 1, 12, null, 29800000, 29800000, 0, '2026-10-30', 3, 4, null, '');
insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (79, 1, 1, 4, '会议设备季度租赁费', 60000000, 0, null, null, null),
  (80, 1, 1, 1, '销售激光打印机 11台，单价2688元', 295680000, 0, null, null, null),
  (81, 1, 1, 4, '打印及会议设备月度维保服务', 80000000, 0, 2, 2, null),
  (82, 1, 1, 1, '销售液晶显示器 35台，单价2284元', 799400000, 0, null, null, null),
  (83, 1, 1, 2, '销售墨盒 56个，单价264元', 147840000, 44000000, null, null, null),
  (83, 2, 2, 3, '设备安装调试服务', 58000000, 0, null, null, null),
  (84, 1, 1, 1, '销售商用笔记本电脑 21台，单价5017元', 1053570000, 0, 1, 3, null),
  (84, 2, 2, 2, '销售投影仪灯泡 24个，单价752元', 180480000, 0, 1, 3, null),
  (85, 1, 1, 1, '销售高速扫描仪 6台，单价4766.50元', 285990000, 0, null, null, null),
  (86, 1, 1, 1, '销售数码复合机 1台，单价25378元', 253780000, 0, 1, 3, null),
  (86, 2, 2, 2, '销售A4复印纸（箱） 66个，单价174元', 114840000, 0, 1, 3, null),
  (87, 1, 1, 1, '10月网店商品销售', 138150000, 138150000, 1, 4, null),
  (87, 2, 2, 2, '10月网店耗材销售', 15160000, 15160000, 1, 4, null),
  (88, 1, 1, 1, '销售液晶显示器 30台，单价1299元', 389700000, 0, 1, 3, null),
  (88, 2, 2, 2, 'A4复印纸（箱） 120个，单价148元', 177600000, 0, 1, 3, null),
  (89, 1, 1, 6, '收取港口物流服务返利', 29800000, 29800000, null, null, null);
-- 2026 年 11 月
insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-11-0001 2026-11-01 南京金陵数码城有限公司，应收 14,344.00，现收 2,200.00
  (90, '2026-11-0001', '2026-11-01', 3, '2026-11-01 12:54:42', 1, 2, '2026-11-03 14:11:18', 0, null, null, 0, null, 0, null, 5, 4, 1, 5, null, 143440000, 22000000, 60, '2026-12-31', 2, 4, null, '含税价'),
  -- 2026-11-0002 2026-11-13 杭州市西湖区政府采购中心，应收 49,056.00
  (91, '2026-11-0002', '2026-11-13', 2, '2026-11-13 11:32:00', 1, 2, '2026-11-14 18:28:16', 0, null, null, 0, null, 0, null, 3, 4, 1, 11, null, 490560000, 0, 60, '2027-01-12', null, null, null, ''),
  -- 2026-11-0003 2026-11-14 杭州联华超市有限公司，应收 97,110.00
  (92, '2026-11-0003', '2026-11-14', 3, '2026-11-14 12:04:17', 1, 2, '2026-11-15 18:30:38', 0, null, null, 0, null, 0, null, 4, 5, 1, 1, null, 971100000, 0, 30, '2026-12-14', null, null, null, ''),
  -- 2026-11-0004 2026-11-15 深圳南山智联科技有限公司，应收 18,944.00，现收 18,944.00
  (93, '2026-11-0004', '2026-11-15', 3, '2026-11-15 09:00:11', 1, 2, '2026-11-15 18:05:06', 0, null, null, 0, null, 0, null, 5, 7, 1, 8, null, 189440000, 189440000, 30, '2026-12-15', 1, 1, null, ''),
  -- 2026-11-0005 2026-11-15 杭州滨江科技园管理有限公司，应收 8,000.00，定期交易 0005
  (94, '2026-11-0005', '2026-11-15', 3, '2026-11-15 12:28:28', 1, 2, '2026-11-17 18:18:37', 0, null, null, 0, null, 0, 5, 8, 12, 1, 10, null, 80000000, 0, 15, '2026-11-30', null, null, null, '维保合同按月收费'),
  -- 2026-11-0006 2026-11-28 温州永强五金机电有限公司，应收 17,184.00
  (95, '2026-11-0006', '2026-11-28', 3, '2026-11-28 11:40:05', 1, 2, '2026-11-29 16:30:38', 0, null, null, 0, null, 0, null, 4, 6, 1, 23, null, 171840000, 0, 30, '2026-12-28', null, null, null, ''),
  -- 2026-11-0007 2026-11-28 无往来单位，应收 18,439.50，现收 18,439.50
  (96, '2026-11-0007', '2026-11-28', 3, '2026-11-28 08:36:19', 1, 2, '2026-11-30 16:18:38', 0, null, null, 0, null, 0, null, 4, 5, 1, null, null, 184395000, 184395000, 0, '2026-11-28', 5, 8, null, '天猫店铺月度结算');
insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (90, 1, 1, 1, '销售投影仪 1台，单价7444元', 74440000, 22000000, null, null, null),
  (90, 2, 2, 3, '设备安装调试服务', 33000000, 0, null, null, null),
  (90, 3, 3, 3, '设备安装调试服务', 36000000, 0, null, null, null),
  (91, 1, 1, 1, '销售液晶显示器 21台，单价2336元', 490560000, 0, 2, 1, null),
  (92, 1, 1, 1, '销售碎纸机 130台，单价747元', 971100000, 0, 1, 3, null),
  (93, 1, 1, 1, '销售会议平板 1台，单价18944元', 189440000, 189440000, 1, 7, null),
  (94, 1, 1, 4, '打印及会议设备月度维保服务', 80000000, 0, 2, 2, null),
  (95, 1, 1, 2, '销售原装硒鼓 32个，单价537元', 171840000, 0, null, null, null),
  (96, 1, 1, 1, '11月网店商品销售', 144505000, 144505000, 1, 4, null),
  (96, 2, 2, 2, '11月网店耗材销售', 39890000, 39890000, 1, 4, null);
-- 2026 年 12 月
insert into M_RInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-12-0001 2026-12-03 杭州联华超市有限公司，应收 65,128.00，现收 6,200.00
  (97, '2026-12-0001', '2026-12-03', 2, '2026-12-03 10:51:53', 1, 2, '2026-12-04 16:20:36', 0, null, null, 0, null, 0, null, 4, 5, 1, 1, null, 651280000, 62000000, 30, '2027-01-02', 2, 4, null, ''),
  -- 2026-12-0002 2026-12-06 无往来单位，应收 12,732.00，现收 12,732.00
  (98, '2026-12-0002', '2026-12-06', 3, '2026-12-06 12:39:52', 1, 2, '2026-12-06 14:18:04', 0, null, null, 0, null, 0, null, 4, 5, 1, null, null, 127320000, 127320000, 0, '2026-12-06', 5, 8, null, '天猫店铺月度结算'),
  -- 2026-12-0003 2026-12-07 苏州工业园区创新科技有限公司，应收 14,169.00  [未审核]
  (99, '2026-12-0003', '2026-12-07', 2, '2026-12-07 11:18:38', 0, null, null, 0, null, null, 0, null, 0, null, 4, 5, 1, 6, null, 141690000, 0, 45, '2027-01-21', null, null, null, ''),
  -- 2026-12-0004 2026-12-08 温州瓯海商贸有限公司，应收 21,402.00，现收 21,402.00  [未审核]
  (100, '2026-12-0004', '2026-12-08', 2, '2026-12-08 09:00:14', 0, null, null, 0, null, null, 0, null, 0, null, 4, 6, 1, 3, null, 214020000, 214020000, 30, '2027-01-07', 4, 4, null, ''),
  -- 2026-12-0005 2026-12-10 宁波甬信电子科技有限公司，应收 92,920.00  [未审核]
  (101, '2026-12-0005', '2026-12-10', 3, '2026-12-10 12:47:15', 0, null, null, 0, null, null, 0, null, 0, null, 4, 6, 1, 2, null, 929200000, 0, 45, '2027-01-24', null, null, null, '送货上门'),
  -- 2026-12-0006 2026-12-11 温州瓯海商贸有限公司，应收 45,155.00  [未审核]
  (102, '2026-12-0006', '2026-12-11', 3, '2026-12-11 10:04:01', 0, null, null, 0, null, null, 0, null, 0, null, 4, 6, 1, 3, null, 451550000, 0, 30, '2027-01-10', null, null, null, '');
insert into M_RInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (97, 1, 1, 2, '销售投影仪灯泡 27个，单价762元', 205740000, 62000000, 1, 3, null),
  (97, 2, 2, 1, '销售数码复合机 2台，单价22277元', 445540000, 0, 1, 3, null),
  (98, 1, 1, 1, '12月网店商品销售', 94300000, 94300000, 1, 4, null),
  (98, 2, 2, 2, '12月网店耗材销售', 33020000, 33020000, 1, 4, null),
  (99, 1, 1, 2, '销售电源适配器 51个，单价219元', 111690000, 0, null, null, null),
  (99, 2, 2, 3, '设备安装调试服务', 30000000, 0, null, null, null),
  (100, 1, 1, 2, '销售投影仪灯泡 18个，单价840元', 151200000, 151200000, null, null, null),
  (100, 2, 2, 2, '销售投影仪灯泡 6个，单价1047元', 62820000, 62820000, null, null, null),
  (101, 1, 1, 1, '销售液晶显示器 46台，单价2020元', 929200000, 0, null, null, null),
  (102, 1, 1, 1, '销售多功能一体机 11台，单价4105元', 451550000, 0, null, null, null);

-- ---------------------------------------------------------------- 支出单 (type 30) with lines M_PInvoS
-- 2026 年 1 月
insert into M_PInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-01-0001 2026-01-08 上海联想电脑销售有限公司，应付 84,824.00
  (1, '2026-01-0001', '2026-01-08', 3, '2026-01-08 09:41:01', 1, 2, '2026-01-08 16:09:40', 0, null, null, 0, null, 0, null, 6, 9, 1, 16, null, 848240000, 0, 30, '2026-02-07', null, null, null, '分批到货'),
  -- 2026-01-0002 2026-01-08 杭州文三路办公用品商行，应付 2,085.50，现付 2,085.50
  (2, '2026-01-0002', '2026-01-08', 2, '2026-01-08 08:13:02', 1, 2, '2026-01-10 15:02:20', 0, null, null, 0, null, 0, null, 1, 15, 1, 18, null, 20855000, 20855000, 0, '2026-01-08', 1, 1, null, ''),
  -- 2026-01-0003 2026-01-10 无往来单位，应付 91,075.40，现付 91,075.40，定期交易 0002
  (3, '2026-01-0003', '2026-01-10', 3, '2026-01-10 12:40:00', 1, 2, '2026-01-11 18:22:12', 0, null, null, 0, null, 0, 2, 2, 2, 1, null, null, 910754000, 910754000, 0, '2026-01-10', 2, 7, null, '工资由工行代发'),
  -- 模板-0001 2026-01-10 无往来单位，应付 91,075.40，现付 91,075.40，定期交易 0002  [定期交易模板]
  (4, '模板-0001', '2026-01-10', 3, '2026-01-10 12:49:00', 0, null, null, 0, null, null, 0, null, 1, 2, 2, 2, 1, null, null, 910754000, 910754000, 0, '2026-01-10', 2, 7, '', '工资由工行代发'),
  -- 2026-01-0004 2026-01-15 无往来单位，应付 37,141.94，现付 37,141.94
  (5, '2026-01-0004', '2026-01-15', 2, '2026-01-15 10:00:52', 1, 2, '2026-01-16 18:31:53', 0, null, null, 0, null, 0, null, 2, 2, 1, null, null, 371419400, 371419400, 0, '2026-01-15', 2, 7, null, '网上申报缴纳'),
  -- 2026-01-0005 2026-01-18 国网浙江省电力有限公司杭州供电公司，应付 2,360.47，现付 2,360.47
  (6, '2026-01-0005', '2026-01-18', 3, '2026-01-18 09:06:56', 1, 2, '2026-01-18 16:38:22', 0, null, null, 0, null, 0, null, 2, 3, 1, 21, null, 23604700, 23604700, 0, '2026-01-18', 2, 7, null, ''),
  -- 2026-01-0006 2026-01-20 中国电信股份有限公司杭州分公司，应付 1,580.00，现付 1,580.00，定期交易 0003
  (7, '2026-01-0006', '2026-01-20', 3, '2026-01-20 11:54:54', 1, 2, '2026-01-20 15:03:46', 0, null, null, 0, null, 0, 3, 2, 3, 1, 20, null, 15800000, 15800000, 0, '2026-01-20', 2, 7, null, '银行代扣'),
  -- 模板-0002 2026-01-20 中国电信股份有限公司杭州分公司，应付 1,580.00，现付 1,580.00，定期交易 0003  [定期交易模板]
  (8, '模板-0002', '2026-01-20', 3, '2026-01-20 12:03:54', 0, null, null, 0, null, null, 0, null, 1, 3, 2, 3, 1, 20, null, 15800000, 15800000, 0, '2026-01-20', 2, 7, '', '银行代扣'),
  -- 2026-01-0007 2026-01-24 温州永强五金机电有限公司，应付 85,449.00
  (9, '2026-01-0007', '2026-01-24', 2, '2026-01-24 12:43:52', 1, 2, '2026-01-24 18:22:05', 0, null, null, 0, null, 0, null, 6, 8, 1, 23, null, 854490000, 0, 30, '2026-02-23', null, null, null, '到货验收入库'),
  -- 2026-01-0008 2026-01-25 杭州中策物业管理有限公司，应付 28,000.00，定期交易 0004
  (10, '2026-01-0008', '2026-01-25', 3, '2026-01-25 09:40:00', 1, 2, '2026-01-25 14:42:52', 0, null, null, 0, null, 0, 4, 1, 15, 1, 19, null, 280000000, 0, 5, '2026-01-30', null, null, null, '按月支付，次月5日前付清'),
  -- 模板-0003 2026-01-25 杭州中策物业管理有限公司，应付 28,000.00，定期交易 0004  [定期交易模板]
  (11, '模板-0003', '2026-01-25', 3, '2026-01-25 09:46:00', 0, null, null, 0, null, null, 0, null, 1, 4, 1, 15, 1, 19, null, 280000000, 0, 5, '2026-01-30', null, null, '', '按月支付，次月5日前付清'),
  -- 2026-01-0009 2026-01-27 上海联想电脑销售有限公司，应付 91,740.00
  (12, '2026-01-0009', '2026-01-27', 3, '2026-01-27 10:29:44', 1, 2, '2026-01-28 18:41:22', 0, null, null, 0, null, 0, null, 6, 8, 1, 16, null, 917400000, 0, 30, '2026-02-26', null, null, null, '');
insert into M_PInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (1, 1, 1, 7, '采购多功能一体机 26台，单价2737元', 711620000, 0, null, null, '进项发票 54792465'),
  (1, 2, 2, 8, '采购原装硒鼓 16个，单价463元', 74080000, 0, null, null, '进项发票 39605833'),
  (1, 3, 3, 8, '采购A4复印纸（箱） 59个，单价106元', 62540000, 0, null, null, '进项发票 31642332'),
  (2, 1, 1, 10, '购买打印纸及装订用品', 20855000, 20855000, null, null, null),
  (3, 1, 1, 14, '发放上月工资', 728600000, 728600000, null, null, null),
  (3, 2, 2, 15, '缴纳社会保险及公积金', 182154000, 182154000, null, null, null),
  (4, 1, 1, 14, '发放上月工资', 728600000, 728600000, null, null, null),
  (4, 2, 2, 15, '缴纳社会保险及公积金', 182154000, 182154000, null, null, null),
  (5, 1, 1, 20, '缴纳2025年第4季度增值税', 331624500, 331624500, null, null, null),
  (5, 2, 2, 20, '城建税及教育费附加', 39794900, 39794900, null, null, null),
  (6, 1, 1, 17, '1月电费', 20032700, 20032700, null, null, null),
  (6, 2, 2, 17, '1月水费', 3572000, 3572000, null, null, null),
  (7, 1, 1, 11, '企业宽带及固定电话月租', 15800000, 15800000, null, null, null),
  (8, 1, 1, 11, '企业宽带及固定电话月租', 15800000, 15800000, null, null, null),
  (9, 1, 1, 7, '采购投影仪 15台，单价3339元', 500850000, 0, null, null, '进项发票 96012546'),
  (9, 2, 2, 7, '采购会议平板 3台，单价11788元', 353640000, 0, null, null, '进项发票 60613304'),
  (10, 1, 1, 16, '东信大厦6楼办公室租金', 180000000, 0, null, null, null),
  (10, 2, 2, 16, '仓库租金', 100000000, 0, null, null, null),
  (11, 1, 1, 16, '东信大厦6楼办公室租金', 180000000, 0, null, null, null),
  (11, 2, 2, 16, '仓库租金', 100000000, 0, null, null, null),
  (12, 1, 1, 7, '采购人脸识别考勤机 38台，单价1977元', 751260000, 0, null, null, '进项发票 87904449'),
  (12, 2, 2, 8, '采购A4复印纸（箱） 142个，单价117元', 166140000, 0, null, null, '进项发票 93963462');
-- 2026 年 2 月
insert into M_PInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-02-0001 2026-02-03 上海联想电脑销售有限公司，应付 92,502.00
  (13, '2026-02-0001', '2026-02-03', 2, '2026-02-03 08:01:29', 1, 2, '2026-02-04 17:32:21', 0, null, null, 0, null, 0, null, 6, 8, 1, 16, null, 925020000, 0, 30, '2026-03-05', null, null, null, ''),
  -- 2026-02-0002 2026-02-10 无往来单位，应付 91,075.40，现付 91,075.40，定期交易 0002
  (14, '2026-02-0002', '2026-02-10', 3, '2026-02-10 11:48:53', 1, 2, '2026-02-11 18:44:37', 0, null, null, 0, null, 0, 2, 2, 2, 1, null, null, 910754000, 910754000, 0, '2026-02-10', 2, 7, null, '工资由工行代发'),
  -- 2026-02-0003 2026-02-11 温州永强五金机电有限公司，应付 64,452.00
  (15, '2026-02-0003', '2026-02-11', 3, '2026-02-11 10:15:44', 1, 2, '2026-02-12 14:14:57', 0, null, null, 0, null, 0, null, 6, 8, 1, 23, null, 644520000, 0, 30, '2026-03-13', null, null, null, '到货验收入库'),
  -- 2026-02-0004 2026-02-15 深圳华强电子器件有限公司，应付 111,519.00
  (16, '2026-02-0004', '2026-02-15', 2, '2026-02-15 11:56:46', 1, 2, '2026-02-17 18:28:20', 0, null, null, 0, null, 0, null, 6, 9, 1, 13, null, 1115190000, 0, 30, '2026-03-17', null, null, null, '到货验收入库'),
  -- 2026-02-0005 2026-02-18 国网浙江省电力有限公司杭州供电公司，应付 3,465.49，现付 3,465.49
  (17, '2026-02-0005', '2026-02-18', 3, '2026-02-18 11:54:45', 1, 2, '2026-02-18 14:29:34', 0, null, null, 0, null, 0, null, 2, 3, 1, 21, null, 34654900, 34654900, 0, '2026-02-18', 2, 7, null, ''),
  -- 2026-02-0006 2026-02-20 中国电信股份有限公司杭州分公司，应付 1,580.00，现付 1,580.00，定期交易 0003
  (18, '2026-02-0006', '2026-02-20', 3, '2026-02-20 12:07:49', 1, 2, '2026-02-20 16:05:03', 0, null, null, 0, null, 0, 3, 2, 3, 1, 20, null, 15800000, 15800000, 0, '2026-02-20', 2, 7, null, '银行代扣'),
  -- 2026-02-0007 2026-02-25 杭州中策物业管理有限公司，应付 28,000.00，定期交易 0004
  (19, '2026-02-0007', '2026-02-25', 3, '2026-02-25 08:57:53', 1, 2, '2026-02-25 17:13:15', 0, null, null, 0, null, 0, 4, 1, 15, 1, 19, null, 280000000, 0, 5, '2026-03-02', null, null, null, '按月支付，次月5日前付清'),
  -- 2026-02-0008 2026-02-26 宁波北仑港物流有限公司，应付 4,110.00
  (20, '2026-02-0008', '2026-02-26', 3, '2026-02-26 09:45:17', 1, 2, '2026-02-26 17:28:37', 0, null, null, 0, null, 0, null, 7, 10, 1, 12, null, 41100000, 0, 30, '2026-03-28', null, null, null, '进口货物到港');
insert into M_PInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (13, 1, 1, 7, '采购人脸识别考勤机 38台，单价1633元', 620540000, 0, null, null, '进项发票 11126621'),
  (13, 2, 2, 8, '采购电源适配器 53个，单价171元', 90630000, 0, null, null, '进项发票 39954129'),
  (13, 3, 3, 7, '采购多功能一体机 7台，单价3055元', 213850000, 0, null, null, '进项发票 34753730'),
  (14, 1, 1, 14, '发放上月工资', 728600000, 728600000, null, null, null),
  (14, 2, 2, 15, '缴纳社会保险及公积金', 182154000, 182154000, null, null, null),
  (15, 1, 1, 7, '采购商用笔记本电脑 5台，单价6984元', 349200000, 0, null, null, '进项发票 14935680'),
  (15, 2, 2, 8, '采购原装硒鼓 107个，单价276元', 295320000, 0, null, null, '进项发票 93847449'),
  (16, 1, 1, 7, '采购液晶显示器 57台，单价1567元', 893190000, 0, null, null, '进项发票 10600954'),
  (16, 2, 2, 8, '采购墨盒 148个，单价150元', 222000000, 0, null, null, '进项发票 79835445'),
  (17, 1, 1, 17, '2月电费', 31256500, 31256500, null, null, null),
  (17, 2, 2, 17, '2月水费', 3398400, 3398400, null, null, null),
  (18, 1, 1, 11, '企业宽带及固定电话月租', 15800000, 15800000, null, null, null),
  (19, 1, 1, 16, '东信大厦6楼办公室租金', 180000000, 0, null, null, null),
  (19, 2, 2, 16, '仓库租金', 100000000, 0, null, null, null),
  (20, 1, 1, 9, '港口装卸及短驳运输费', 41100000, 0, null, null, null);
-- 2026 年 3 月
insert into M_PInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-03-0001 2026-03-05 东莞长安电器制造有限公司，应付 93,352.00，现付 3,700.00
  (21, '2026-03-0001', '2026-03-05', 3, '2026-03-05 12:32:14', 1, 2, '2026-03-06 17:37:55', 0, null, null, 0, null, 0, null, 6, 8, 1, 14, null, 933520000, 37000000, 60, '2026-05-04', 3, 4, null, '到货验收入库'),
  -- 2026-03-0002 2026-03-08 杭州文三路办公用品商行，应付 1,817.50，现付 1,817.50
  (22, '2026-03-0002', '2026-03-08', 2, '2026-03-08 10:22:13', 1, 2, '2026-03-08 18:02:29', 0, null, null, 0, null, 0, null, 1, 15, 1, 18, null, 18175000, 18175000, 0, '2026-03-08', 1, 1, null, ''),
  -- 2026-03-0003 2026-03-10 无往来单位，应付 91,075.40，现付 91,075.40，定期交易 0002
  (23, '2026-03-0003', '2026-03-10', 3, '2026-03-10 12:58:01', 1, 2, '2026-03-11 17:40:10', 0, null, null, 0, null, 0, 2, 2, 2, 1, null, null, 910754000, 910754000, 0, '2026-03-10', 2, 7, null, '工资由工行代发'),
  -- 2026-03-0004 2026-03-14 上海浦东星辰办公设备有限公司，应付 24,716.00
  (24, '2026-03-0004', '2026-03-14', 2, '2026-03-14 08:07:51', 1, 2, '2026-03-15 16:25:10', 0, null, null, 0, null, 0, null, 6, 9, 1, 4, null, 247160000, 0, 30, '2026-04-13', null, null, null, ''),
  -- 2026-03-0005 2026-03-18 国网浙江省电力有限公司杭州供电公司，应付 3,413.95，现付 3,413.95
  (25, '2026-03-0005', '2026-03-18', 3, '2026-03-18 11:31:46', 1, 2, '2026-03-18 17:46:46', 0, null, null, 0, null, 0, null, 2, 3, 1, 21, null, 34139500, 34139500, 0, '2026-03-18', 2, 7, null, ''),
  -- 2026-03-0006 2026-03-20 苏州佳能办公设备有限公司，应付 124,426.00
  (26, '2026-03-0006', '2026-03-20', 3, '2026-03-20 09:03:21', 1, 2, '2026-03-20 15:21:39', 0, null, null, 0, null, 0, null, 6, 8, 1, 15, null, 1244260000, 0, 30, '2026-04-19', null, null, null, ''),
  -- 2026-03-0007 2026-03-20 中国电信股份有限公司杭州分公司，应付 1,580.00，现付 1,580.00，定期交易 0003
  (27, '2026-03-0007', '2026-03-20', 3, '2026-03-20 08:27:20', 1, 2, '2026-03-20 16:18:59', 0, null, null, 0, null, 0, 3, 2, 3, 1, 20, null, 15800000, 15800000, 0, '2026-03-20', 2, 7, null, '银行代扣'),
  -- 2026-03-0008 2026-03-21 杭州银行科技支行，应付 7,014.72，现付 7,014.72
  (28, '2026-03-0008', '2026-03-21', 2, '2026-03-21 12:40:04', 1, 2, '2026-03-21 15:47:56', 0, null, null, 0, null, 0, null, 2, 3, 1, 22, null, 70147200, 70147200, 0, '2026-03-21', 2, 7, null, '银行扣款'),
  -- 2026-03-0009 2026-03-25 杭州中策物业管理有限公司，应付 28,000.00，定期交易 0004
  (29, '2026-03-0009', '2026-03-25', 3, '2026-03-25 10:08:44', 1, 2, '2026-03-27 17:28:22', 0, null, null, 0, null, 0, 4, 1, 15, 1, 19, null, 280000000, 0, 5, '2026-03-30', null, null, null, '按月支付，次月5日前付清');
insert into M_PInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (21, 1, 1, 7, '采购多功能一体机 4台，单价4663元', 186520000, 37000000, null, null, '进项发票 61475364'),
  (21, 2, 2, 7, '采购会议平板 6台，单价12450元', 747000000, 0, null, null, '进项发票 28482704'),
  (22, 1, 1, 10, '购买打印纸及装订用品', 18175000, 18175000, null, null, null),
  (23, 1, 1, 14, '发放上月工资', 728600000, 728600000, null, null, null),
  (23, 2, 2, 15, '缴纳社会保险及公积金', 182154000, 182154000, null, null, null),
  (24, 1, 1, 7, '采购商用笔记本电脑 4台，单价6179元', 247160000, 0, null, null, '进项发票 36477142'),
  (25, 1, 1, 17, '3月电费', 30953100, 30953100, null, null, null),
  (25, 2, 2, 17, '3月水费', 3186400, 3186400, null, null, null),
  (26, 1, 1, 7, '采购商用笔记本电脑 14台，单价6536元', 915040000, 0, null, null, '进项发票 63958746'),
  (26, 2, 2, 8, '采购墨盒 39个，单价233元', 90870000, 0, null, null, '进项发票 10680259'),
  (26, 3, 3, 8, '采购墨盒 227个，单价105元', 238350000, 0, null, null, '进项发票 54565303'),
  (27, 1, 1, 11, '企业宽带及固定电话月租', 15800000, 15800000, null, null, null),
  (28, 1, 1, 18, '流动资金贷款利息', 68377200, 68377200, null, null, null),
  (28, 2, 2, 19, '网银及账户管理费', 1770000, 1770000, null, null, null),
  (29, 1, 1, 16, '东信大厦6楼办公室租金', 180000000, 0, null, null, null),
  (29, 2, 2, 16, '仓库租金', 100000000, 0, null, null, null);
-- 2026 年 4 月
insert into M_PInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-04-0001 2026-04-06 东莞长安电器制造有限公司，应付 84,246.00
  (30, '2026-04-0001', '2026-04-06', 3, '2026-04-06 09:01:26', 1, 2, '2026-04-06 15:04:10', 0, null, null, 0, null, 0, null, 6, 9, 1, 14, null, 842460000, 0, 60, '2026-06-05', null, null, null, ''),
  -- 2026-04-0002 2026-04-07 上海联想电脑销售有限公司，应付 45,913.00
  (31, '2026-04-0002', '2026-04-07', 3, '2026-04-07 10:54:15', 1, 2, '2026-04-07 17:27:39', 0, null, null, 0, null, 0, null, 6, 9, 1, 16, null, 459130000, 0, 30, '2026-05-07', null, null, null, ''),
  -- 2026-04-0003 2026-04-10 无往来单位，应付 91,075.40，现付 91,075.40，定期交易 0002
  (32, '2026-04-0003', '2026-04-10', 3, '2026-04-10 12:54:04', 1, 2, '2026-04-11 17:10:11', 0, null, null, 0, null, 0, 2, 2, 2, 1, null, null, 910754000, 910754000, 0, '2026-04-10', 2, 7, null, '工资由工行代发'),
  -- 2026-04-0004 2026-04-15 无往来单位，应付 45,083.48，现付 45,083.48
  (33, '2026-04-0004', '2026-04-15', 2, '2026-04-15 08:41:49', 1, 2, '2026-04-16 18:39:17', 0, null, null, 0, null, 0, null, 2, 2, 1, null, null, 450834800, 450834800, 0, '2026-04-15', 2, 7, null, '网上申报缴纳'),
  -- 2026-04-0005 2026-04-18 国网浙江省电力有限公司杭州供电公司，应付 3,227.14，现付 3,227.14
  (34, '2026-04-0005', '2026-04-18', 3, '2026-04-18 10:59:36', 1, 2, '2026-04-18 18:37:20', 0, null, null, 0, null, 0, null, 2, 3, 1, 21, null, 32271400, 32271400, 0, '2026-04-18', 2, 7, null, ''),
  -- 2026-04-0006 2026-04-20 中国电信股份有限公司杭州分公司，应付 1,580.00，现付 1,580.00，定期交易 0003
  (35, '2026-04-0006', '2026-04-20', 3, '2026-04-20 08:28:13', 1, 2, '2026-04-22 14:36:04', 0, null, null, 0, null, 0, 3, 2, 3, 1, 20, null, 15800000, 15800000, 0, '2026-04-20', 2, 7, null, '银行代扣'),
  -- 2026-04-0007 2026-04-25 杭州中策物业管理有限公司，应付 28,000.00，定期交易 0004
  (36, '2026-04-0007', '2026-04-25', 3, '2026-04-25 10:23:04', 1, 2, '2026-04-26 15:18:27', 0, null, null, 0, null, 0, 4, 1, 15, 1, 19, null, 280000000, 0, 5, '2026-04-30', null, null, null, '按月支付，次月5日前付清'),
  -- 2026-04-0008 2026-04-28 苏州佳能办公设备有限公司，应付 45,000.00
  (37, '2026-04-0008', '2026-04-28', 3, '2026-04-28 11:39:34', 1, 2, '2026-04-28 17:17:46', 0, null, null, 0, null, 0, null, 6, 8, 1, 15, null, 450000000, 0, 30, '2026-05-28', null, null, null, '已预付30000元');
insert into M_PInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (30, 1, 1, 7, '采购激光打印机 15台，单价2588元', 388200000, 0, null, null, '进项发票 10139125'),
  (30, 2, 2, 7, '采购激光打印机 8台，单价3528元', 282240000, 0, null, null, '进项发票 86750167'),
  (30, 3, 3, 7, '采购多功能一体机 3台，单价5734元', 172020000, 0, null, null, '进项发票 16293088'),
  (31, 1, 1, 7, '采购商用笔记本电脑 7台，单价6559元', 459130000, 0, null, null, '进项发票 85639338'),
  (32, 1, 1, 14, '发放上月工资', 728600000, 728600000, null, null, null),
  (32, 2, 2, 15, '缴纳社会保险及公积金', 182154000, 182154000, null, null, null),
  (33, 1, 1, 20, '缴纳2026年第1季度增值税', 402531100, 402531100, null, null, null),
  (33, 2, 2, 20, '城建税及教育费附加', 48303700, 48303700, null, null, null),
  (34, 1, 1, 17, '4月电费', 28828500, 28828500, null, null, null),
  (34, 2, 2, 17, '4月水费', 3442900, 3442900, null, null, null),
  (35, 1, 1, 11, '企业宽带及固定电话月租', 15800000, 15800000, null, null, null),
  (36, 1, 1, 16, '东信大厦6楼办公室租金', 180000000, 0, null, null, null),
  (36, 2, 2, 16, '仓库租金', 100000000, 0, null, null, null),
  (37, 1, 1, 7, '采购数码复合机 2台，单价16500元', 330000000, 0, null, null, '进项发票 32011876'),
  (37, 2, 2, 8, '采购原装硒鼓 40个，单价300元', 120000000, 0, null, null, '进项发票 32011876');
-- 2026 年 5 月
insert into M_PInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-05-0001 2026-05-08 杭州文三路办公用品商行，应付 2,077.50，现付 2,077.50
  (38, '2026-05-0001', '2026-05-08', 3, '2026-05-08 11:40:34', 1, 2, '2026-05-08 18:07:20', 0, null, null, 0, null, 0, null, 1, 15, 1, 18, null, 20775000, 20775000, 0, '2026-05-08', 1, 1, null, ''),
  -- 2026-05-0002 2026-05-10 无往来单位，应付 91,075.40，现付 91,075.40，定期交易 0002
  (39, '2026-05-0002', '2026-05-10', 3, '2026-05-10 11:26:26', 1, 2, '2026-05-11 14:39:39', 0, null, null, 0, null, 0, 2, 2, 2, 1, null, null, 910754000, 910754000, 0, '2026-05-10', 2, 7, null, '工资由工行代发'),
  -- 2026-05-0003 2026-05-15 温州永强五金机电有限公司，应付 91,623.00
  (40, '2026-05-0003', '2026-05-15', 2, '2026-05-15 08:56:37', 1, 2, '2026-05-17 18:25:22', 0, null, null, 0, null, 0, null, 6, 8, 1, 23, null, 916230000, 0, 30, '2026-06-14', null, null, null, '到货验收入库'),
  -- 2026-05-0004 2026-05-18 国网浙江省电力有限公司杭州供电公司，应付 2,454.32，现付 2,454.32
  (41, '2026-05-0004', '2026-05-18', 3, '2026-05-18 09:22:10', 1, 2, '2026-05-19 17:49:43', 0, null, null, 0, null, 0, null, 2, 3, 1, 21, null, 24543200, 24543200, 0, '2026-05-18', 2, 7, null, ''),
  -- 2026-05-0005 2026-05-20 员工 陈明，应付 6,000.00
  (42, '2026-05-0005', '2026-05-20', 3, '2026-05-20 12:19:19', 1, 2, '2026-05-21 15:13:52', 0, null, null, 0, null, 0, null, 3, 4, 0, null, 4, 60000000, 0, 15, '2026-06-04', null, null, null, '一季度销售提成'),
  -- 2026-05-0006 2026-05-20 中国电信股份有限公司杭州分公司，应付 1,580.00，现付 1,580.00，定期交易 0003
  (43, '2026-05-0006', '2026-05-20', 3, '2026-05-20 11:10:01', 1, 2, '2026-05-20 14:00:30', 0, null, null, 0, null, 0, 3, 2, 3, 1, 20, null, 15800000, 15800000, 0, '2026-05-20', 2, 7, null, '银行代扣'),
  -- 2026-05-0007 2026-05-21 上海浦东星辰办公设备有限公司，应付 95,440.00
  (44, '2026-05-0007', '2026-05-21', 3, '2026-05-21 12:36:48', 1, 2, '2026-05-22 14:45:50', 0, null, null, 0, null, 0, null, 6, 9, 1, 4, null, 954400000, 0, 30, '2026-06-20', null, null, null, '到货验收入库'),
  -- 2026-05-0008 2026-05-25 杭州中策物业管理有限公司，应付 28,000.00，定期交易 0004
  (45, '2026-05-0008', '2026-05-25', 3, '2026-05-25 12:26:28', 1, 2, '2026-05-25 14:44:36', 0, null, null, 0, null, 0, 4, 1, 15, 1, 19, null, 280000000, 0, 5, '2026-05-30', null, null, null, '按月支付，次月5日前付清'),
  -- 2026-05-0009 2026-05-27 苏州佳能办公设备有限公司，应付 142,534.00
  (46, '2026-05-0009', '2026-05-27', 3, '2026-05-27 10:52:21', 1, 2, '2026-05-27 15:03:51', 0, null, null, 0, null, 0, null, 6, 9, 1, 15, null, 1425340000, 0, 30, '2026-06-26', null, null, null, ''),
  -- 2026-05-0010 2026-05-27 宁波北仑港物流有限公司，应付 8,084.00
  (47, '2026-05-0010', '2026-05-27', 3, '2026-05-27 10:12:58', 1, 2, '2026-05-27 17:48:44', 0, null, null, 0, null, 0, null, 7, 10, 1, 12, null, 80840000, 0, 30, '2026-06-26', null, null, null, '进口货物到港');
insert into M_PInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (38, 1, 1, 10, '购买文件夹、签字笔等办公用品', 20775000, 20775000, null, null, null),
  (39, 1, 1, 14, '发放上月工资', 728600000, 728600000, null, null, null),
  (39, 2, 2, 15, '缴纳社会保险及公积金', 182154000, 182154000, null, null, null),
  (40, 1, 1, 7, '采购高速扫描仪 18台，单价4523元', 814140000, 0, null, null, '进项发票 68790808'),
  (40, 2, 2, 8, '采购墨盒 83个，单价123元', 102090000, 0, null, null, '进项发票 20738412'),
  (41, 1, 1, 17, '5月电费', 21873800, 21873800, null, null, null),
  (41, 2, 2, 17, '5月水费', 2669400, 2669400, null, null, null),
  (42, 1, 1, 14, '2026年一季度销售提成', 60000000, 0, null, null, null),
  (43, 1, 1, 11, '企业宽带及固定电话月租', 15800000, 15800000, null, null, null),
  (44, 1, 1, 7, '采购商用笔记本电脑 5台，单价5613元', 280650000, 0, null, null, '进项发票 90373197'),
  (44, 2, 2, 7, '采购碎纸机 49台，单价1375元', 673750000, 0, null, null, '进项发票 36298034'),
  (45, 1, 1, 16, '东信大厦6楼办公室租金', 180000000, 0, null, null, null),
  (45, 2, 2, 16, '仓库租金', 100000000, 0, null, null, null),
  (46, 1, 1, 7, '采购液晶显示器 49台，单价1550元', 759500000, 0, null, null, '进项发票 19489562'),
  (46, 2, 2, 7, '采购激光打印机 28台，单价2378元', 665840000, 0, null, null, '进项发票 44027880'),
  (47, 1, 1, 9, '港口装卸及短驳运输费', 80840000, 0, null, null, null);
-- 2026 年 6 月
insert into M_PInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-06-0001 2026-06-04 深圳华强电子器件有限公司，应付 27,549.00
  (48, '2026-06-0001', '2026-06-04', 3, '2026-06-04 11:41:09', 1, 2, '2026-06-04 16:47:48', 0, null, null, 0, null, 0, null, 6, 8, 1, 13, null, 275490000, 0, 30, '2026-07-04', null, null, null, '分批到货'),
  -- 2026-06-0002 2026-06-10 上海浦东星辰办公设备有限公司，应付 107,192.00
  (49, '2026-06-0002', '2026-06-10', 3, '2026-06-10 11:35:14', 1, 2, '2026-06-11 14:16:41', 0, null, null, 0, null, 0, null, 6, 8, 1, 4, null, 1071920000, 0, 30, '2026-07-10', null, null, null, ''),
  -- 2026-06-0003 2026-06-10 无往来单位，应付 91,075.40，现付 91,075.40，定期交易 0002
  (50, '2026-06-0003', '2026-06-10', 3, '2026-06-10 09:01:17', 1, 2, '2026-06-10 14:54:20', 0, null, null, 0, null, 0, 2, 2, 2, 1, null, null, 910754000, 910754000, 0, '2026-06-10', 2, 7, null, '工资由工行代发'),
  -- 2026-06-0004 2026-06-18 国网浙江省电力有限公司杭州供电公司，应付 4,393.26，现付 4,393.26
  (51, '2026-06-0004', '2026-06-18', 2, '2026-06-18 10:26:33', 1, 2, '2026-06-19 16:34:58', 0, null, null, 0, null, 0, null, 2, 3, 1, 21, null, 43932600, 43932600, 0, '2026-06-18', 2, 7, null, ''),
  -- 2026-06-0005 2026-06-20 中国电信股份有限公司杭州分公司，应付 1,580.00，现付 1,580.00，定期交易 0003
  (52, '2026-06-0005', '2026-06-20', 3, '2026-06-20 09:11:10', 1, 2, '2026-06-22 15:25:03', 0, null, null, 0, null, 0, 3, 2, 3, 1, 20, null, 15800000, 15800000, 0, '2026-06-20', 2, 7, null, '银行代扣'),
  -- 2026-06-0006 2026-06-21 杭州银行科技支行，应付 5,995.71，现付 5,995.71
  (53, '2026-06-0006', '2026-06-21', 2, '2026-06-21 08:02:26', 1, 2, '2026-06-21 16:16:27', 0, null, null, 0, null, 0, null, 2, 3, 1, 22, null, 59957100, 59957100, 0, '2026-06-21', 2, 7, null, '银行扣款'),
  -- 2026-06-0007 2026-06-25 杭州中策物业管理有限公司，应付 28,000.00，定期交易 0004
  (54, '2026-06-0007', '2026-06-25', 3, '2026-06-25 11:59:16', 1, 2, '2026-06-25 16:37:18', 0, null, null, 0, null, 0, 4, 1, 15, 1, 19, null, 280000000, 0, 5, '2026-06-30', null, null, null, '按月支付，次月5日前付清'),
  -- 2026-06-0008 2026-06-27 上海联想电脑销售有限公司，应付 104,589.00
  (55, '2026-06-0008', '2026-06-27', 3, '2026-06-27 08:31:44', 1, 2, '2026-06-27 17:20:57', 0, null, null, 0, null, 0, null, 6, 8, 1, 16, null, 1045890000, 0, 30, '2026-07-27', null, null, null, '分批到货');
insert into M_PInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (48, 1, 1, 7, '采购会议平板 1台，单价13171元', 131710000, 0, null, null, '进项发票 70897559'),
  (48, 2, 2, 8, '采购墨盒 158个，单价91元', 143780000, 0, null, null, '进项发票 50997421'),
  (49, 1, 1, 7, '采购商用笔记本电脑 16台，单价5198元', 831680000, 0, null, null, '进项发票 99572197'),
  (49, 2, 2, 7, '采购投影仪 8台，单价3003元', 240240000, 0, null, null, '进项发票 51318974'),
  (50, 1, 1, 14, '发放上月工资', 728600000, 728600000, null, null, null),
  (50, 2, 2, 15, '缴纳社会保险及公积金', 182154000, 182154000, null, null, null),
  (51, 1, 1, 17, '6月电费', 39817500, 39817500, null, null, null),
  (51, 2, 2, 17, '6月水费', 4115100, 4115100, null, null, null),
  (52, 1, 1, 11, '企业宽带及固定电话月租', 15800000, 15800000, null, null, null),
  (53, 1, 1, 18, '流动资金贷款利息', 58567100, 58567100, null, null, null),
  (53, 2, 2, 19, '网银及账户管理费', 1390000, 1390000, null, null, null),
  (54, 1, 1, 16, '东信大厦6楼办公室租金', 180000000, 0, null, null, null),
  (54, 2, 2, 16, '仓库租金', 100000000, 0, null, null, null),
  (55, 1, 1, 7, '采购液晶显示器 68台，单价939元', 638520000, 0, null, null, '进项发票 34806139'),
  (55, 2, 2, 7, '采购数码复合机 3台，单价13579元', 407370000, 0, null, null, '进项发票 35196483');
-- 2026 年 7 月
insert into M_PInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-07-0001 2026-07-03 上海联想电脑销售有限公司，应付 100,437.00
  (56, '2026-07-0001', '2026-07-03', 3, '2026-07-03 12:07:54', 1, 2, '2026-07-05 15:18:56', 0, null, null, 0, null, 0, null, 6, 9, 1, 16, null, 1004370000, 0, 30, '2026-08-02', null, null, null, ''),
  -- 2026-07-0002 2026-07-08 杭州文三路办公用品商行，应付 1,048.50，现付 1,048.50
  (57, '2026-07-0002', '2026-07-08', 3, '2026-07-08 08:22:16', 1, 2, '2026-07-08 14:59:39', 0, null, null, 0, null, 0, null, 1, 15, 1, 18, null, 10485000, 10485000, 0, '2026-07-08', 1, 1, null, ''),
  -- 2026-07-0003 2026-07-10 无往来单位，应付 91,075.40，现付 91,075.40，定期交易 0002
  (58, '2026-07-0003', '2026-07-10', 3, '2026-07-10 10:21:06', 1, 2, '2026-07-10 17:24:04', 0, null, null, 0, null, 0, 2, 2, 2, 1, null, null, 910754000, 910754000, 0, '2026-07-10', 2, 7, null, '工资由工行代发'),
  -- 2026-07-0004 2026-07-14 深圳华强电子器件有限公司，应付 40,371.00
  (59, '2026-07-0004', '2026-07-14', 3, '2026-07-14 09:23:34', 1, 2, '2026-07-14 14:41:36', 0, null, null, 0, null, 0, null, 6, 8, 1, 13, null, 403710000, 0, 30, '2026-08-13', null, null, null, '到货验收入库'),
  -- 2026-07-0005 2026-07-15 无往来单位，应付 48,728.69，现付 48,728.69
  (60, '2026-07-0005', '2026-07-15', 3, '2026-07-15 09:14:55', 1, 2, '2026-07-16 14:55:26', 0, null, null, 0, null, 0, null, 2, 2, 1, null, null, 487286900, 487286900, 0, '2026-07-15', 2, 7, null, '网上申报缴纳'),
  -- 2026-07-0006 2026-07-18 国网浙江省电力有限公司杭州供电公司，应付 4,347.14，现付 4,347.14
  (61, '2026-07-0006', '2026-07-18', 2, '2026-07-18 10:31:52', 1, 2, '2026-07-19 18:36:48', 0, null, null, 0, null, 0, null, 2, 3, 1, 21, null, 43471400, 43471400, 0, '2026-07-18', 2, 7, null, ''),
  -- 2026-07-0007 2026-07-20 中国电信股份有限公司杭州分公司，应付 1,580.00，现付 1,580.00，定期交易 0003
  (62, '2026-07-0007', '2026-07-20', 3, '2026-07-20 10:38:22', 1, 2, '2026-07-21 15:56:23', 0, null, null, 0, null, 0, 3, 2, 3, 1, 20, null, 15800000, 15800000, 0, '2026-07-20', 2, 7, null, '银行代扣'),
  -- 2026-07-0008 2026-07-24 上海联想电脑销售有限公司，应付 87,331.00，现付 14,000.00
  (63, '2026-07-0008', '2026-07-24', 3, '2026-07-24 12:32:59', 1, 2, '2026-07-24 18:15:17', 0, null, null, 0, null, 0, null, 6, 9, 1, 16, null, 873310000, 140000000, 30, '2026-08-23', 3, 4, null, '到货验收入库'),
  -- 2026-07-0009 2026-07-25 杭州中策物业管理有限公司，应付 28,000.00，定期交易 0004
  (64, '2026-07-0009', '2026-07-25', 3, '2026-07-25 11:15:59', 1, 2, '2026-07-26 15:56:30', 0, null, null, 0, null, 0, 4, 1, 15, 1, 19, null, 280000000, 0, 5, '2026-07-30', null, null, null, '按月支付，次月5日前付清');
insert into M_PInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (56, 1, 1, 7, '采购人脸识别考勤机 36台，单价943元', 339480000, 0, null, null, '进项发票 74153864'),
  (56, 2, 2, 7, '采购液晶显示器 37台，单价1797元', 664890000, 0, null, null, '进项发票 29227059'),
  (57, 1, 1, 10, '购买打印纸及装订用品', 10485000, 10485000, null, null, null),
  (58, 1, 1, 14, '发放上月工资', 728600000, 728600000, null, null, null),
  (58, 2, 2, 15, '缴纳社会保险及公积金', 182154000, 182154000, null, null, null),
  (59, 1, 1, 7, '采购商用笔记本电脑 4台，单价5832元', 233280000, 0, null, null, '进项发票 87600118'),
  (59, 2, 2, 8, '采购原装硒鼓 39个，单价437元', 170430000, 0, null, null, '进项发票 19738910'),
  (60, 1, 1, 20, '缴纳2026年第2季度增值税', 435077600, 435077600, null, null, null),
  (60, 2, 2, 20, '城建税及教育费附加', 52209300, 52209300, null, null, null),
  (61, 1, 1, 17, '7月电费', 41044400, 41044400, null, null, null),
  (61, 2, 2, 17, '7月水费', 2427000, 2427000, null, null, null),
  (62, 1, 1, 11, '企业宽带及固定电话月租', 15800000, 15800000, null, null, null),
  (63, 1, 1, 7, '采购商用笔记本电脑 12台，单价5821元', 698520000, 140000000, null, null, '进项发票 59148793'),
  (63, 2, 2, 7, '采购数码复合机 1台，单价17479元', 174790000, 0, null, null, '进项发票 30712624'),
  (64, 1, 1, 16, '东信大厦6楼办公室租金', 180000000, 0, null, null, null),
  (64, 2, 2, 16, '仓库租金', 100000000, 0, null, null, null);
-- 2026 年 8 月
insert into M_PInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-08-0001 2026-08-10 无往来单位，应付 91,075.40，现付 91,075.40，定期交易 0002
  (65, '2026-08-0001', '2026-08-10', 3, '2026-08-10 10:37:54', 1, 2, '2026-08-10 15:39:22', 0, null, null, 0, null, 0, 2, 2, 2, 1, null, null, 910754000, 910754000, 0, '2026-08-10', 2, 7, null, '工资由工行代发'),
  -- 2026-08-0002 2026-08-16 深圳华强电子器件有限公司，应付 59,931.00，现付 8,800.00
  (66, '2026-08-0002', '2026-08-16', 3, '2026-08-16 08:49:06', 1, 2, '2026-08-17 16:38:30', 0, null, null, 0, null, 0, null, 6, 9, 1, 13, null, 599310000, 88000000, 30, '2026-09-15', 3, 4, null, ''),
  -- 2026-08-0003 2026-08-16 上海联想电脑销售有限公司，应付 47,842.00，现付 4,600.00
  (67, '2026-08-0003', '2026-08-16', 3, '2026-08-16 12:49:21', 1, 2, '2026-08-16 16:16:46', 0, null, null, 0, null, 0, null, 6, 8, 1, 16, null, 478420000, 46000000, 30, '2026-09-15', 3, 4, null, ''),
  -- 2026-08-0004 2026-08-18 东莞长安电器制造有限公司，应付 98,499.90
  (68, '2026-08-0004', '2026-08-18', 2, '2026-08-18 12:01:33', 1, 2, '2026-08-19 18:06:34', 0, null, null, 0, null, 0, null, 6, 9, 1, 14, null, 984999000, 0, 60, '2026-10-17', null, null, null, ''),
  -- 2026-08-0005 2026-08-18 国网浙江省电力有限公司杭州供电公司，应付 3,841.22，现付 3,841.22
  (69, '2026-08-0005', '2026-08-18', 3, '2026-08-18 10:41:52', 1, 2, '2026-08-19 15:08:45', 0, null, null, 0, null, 0, null, 2, 3, 1, 21, null, 38412200, 38412200, 0, '2026-08-18', 2, 7, null, ''),
  -- 2026-08-0006 2026-08-20 中国电信股份有限公司杭州分公司，应付 1,580.00，现付 1,580.00，定期交易 0003
  (70, '2026-08-0006', '2026-08-20', 3, '2026-08-20 10:59:32', 1, 2, '2026-08-20 18:48:38', 0, null, null, 0, null, 0, 3, 2, 3, 1, 20, null, 15800000, 15800000, 0, '2026-08-20', 2, 7, null, '银行代扣'),
  -- 2026-08-0007 2026-08-25 杭州中策物业管理有限公司，应付 28,000.00，定期交易 0004
  (71, '2026-08-0007', '2026-08-25', 3, '2026-08-25 08:09:06', 1, 2, '2026-08-25 18:19:36', 0, null, null, 0, null, 0, 4, 1, 15, 1, 19, null, 280000000, 0, 5, '2026-08-30', null, null, null, '按月支付，次月5日前付清'),
  -- 2026-08-0008 2026-08-26 宁波北仑港物流有限公司，应付 6,724.00
  (72, '2026-08-0008', '2026-08-26', 3, '2026-08-26 10:48:58', 1, 2, '2026-08-28 18:58:19', 0, null, null, 0, null, 0, null, 7, 10, 1, 12, null, 67240000, 0, 30, '2026-09-25', null, null, null, '进口货物到港；费用有争议，暂缓支付'),
  -- 2026-08-0009 2026-08-27 东莞长安电器制造有限公司，应付 79,440.00
  (73, '2026-08-0009', '2026-08-27', 2, '2026-08-27 09:55:24', 1, 2, '2026-08-27 16:20:31', 0, null, null, 0, null, 0, null, 6, 9, 1, 14, null, 794400000, 0, 60, '2026-10-26', null, null, null, '');
insert into M_PInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (65, 1, 1, 14, '发放上月工资', 728600000, 728600000, null, null, null),
  (65, 2, 2, 15, '缴纳社会保险及公积金', 182154000, 182154000, null, null, null),
  (66, 1, 1, 7, '采购人脸识别考勤机 24台，单价1843元', 442320000, 88000000, null, null, '进项发票 75280328'),
  (66, 2, 2, 7, '采购多功能一体机 3台，单价5233元', 156990000, 0, null, null, '进项发票 31821217'),
  (67, 1, 1, 7, '采购商用笔记本电脑 5台，单价4559元', 227950000, 46000000, null, null, '进项发票 83712042'),
  (67, 2, 2, 8, '采购投影仪灯泡 33个，单价759元', 250470000, 0, null, null, '进项发票 57649224'),
  (68, 1, 1, 7, '采购人脸识别考勤机 60台，单价1080元', 648000000, 0, null, null, '进项发票 44187602'),
  (68, 2, 2, 7, '采购碎纸机 30台，单价1123.33元', 336999000, 0, null, null, '进项发票 44187603'),
  (69, 1, 1, 17, '8月电费', 34982700, 34982700, null, null, null),
  (69, 2, 2, 17, '8月水费', 3429500, 3429500, null, null, null),
  (70, 1, 1, 11, '企业宽带及固定电话月租', 15800000, 15800000, null, null, null),
  (71, 1, 1, 16, '东信大厦6楼办公室租金', 180000000, 0, null, null, null),
  (71, 2, 2, 16, '仓库租金', 100000000, 0, null, null, null),
  (72, 1, 1, 9, '港口装卸及短驳运输费', 67240000, 0, null, null, null),
  (73, 1, 1, 7, '采购人脸识别考勤机 60台，单价1324元', 794400000, 0, null, null, '进项发票 41234954');
-- 2026 年 9 月
insert into M_PInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-09-0001 2026-09-04 东莞长安电器制造有限公司，应付 100,560.00，现付 5,400.00
  (74, '2026-09-0001', '2026-09-04', 3, '2026-09-04 12:04:21', 1, 2, '2026-09-04 17:02:22', 0, null, null, 0, null, 0, null, 6, 8, 1, 14, null, 1005600000, 54000000, 60, '2026-11-03', 3, 4, null, ''),
  -- 2026-09-0002 2026-09-05 深圳华强电子器件有限公司，应付 59,636.00
  (75, '2026-09-0002', '2026-09-05', 3, '2026-09-05 08:08:50', 1, 2, '2026-09-06 15:07:46', 0, null, null, 0, null, 0, null, 6, 9, 1, 13, null, 596360000, 0, 30, '2026-10-05', null, null, null, '到货验收入库'),
  -- 2026-09-0003 2026-09-08 杭州文三路办公用品商行，应付 1,415.00，现付 1,415.00
  (76, '2026-09-0003', '2026-09-08', 3, '2026-09-08 08:13:46', 1, 2, '2026-09-09 14:13:51', 0, null, null, 0, null, 0, null, 1, 15, 1, 18, null, 14150000, 14150000, 0, '2026-09-08', 1, 1, null, ''),
  -- 2026-09-0004 2026-09-10 无往来单位，应付 91,075.40，现付 91,075.40，定期交易 0002
  (77, '2026-09-0004', '2026-09-10', 3, '2026-09-10 08:24:47', 1, 2, '2026-09-10 18:20:27', 0, null, null, 0, null, 0, 2, 2, 2, 1, null, null, 910754000, 910754000, 0, '2026-09-10', 2, 7, null, '工资由工行代发'),
  -- 2026-09-0005 2026-09-17 深圳华强电子器件有限公司，应付 115,444.00
  (78, '2026-09-0005', '2026-09-17', 3, '2026-09-17 12:14:31', 1, 2, '2026-09-17 15:31:21', 0, null, null, 0, null, 0, null, 6, 9, 1, 13, null, 1154440000, 0, 30, '2026-10-17', null, null, null, ''),
  -- 2026-09-0006 2026-09-18 国网浙江省电力有限公司杭州供电公司，应付 2,181.50，现付 2,181.50
  (79, '2026-09-0006', '2026-09-18', 3, '2026-09-18 11:39:41', 1, 2, '2026-09-18 17:46:36', 0, null, null, 0, null, 0, null, 2, 3, 1, 21, null, 21815000, 21815000, 0, '2026-09-18', 2, 7, null, ''),
  -- 2026-09-0007 2026-09-20 中国电信股份有限公司杭州分公司，应付 1,580.00，现付 1,580.00，定期交易 0003
  (80, '2026-09-0007', '2026-09-20', 3, '2026-09-20 11:26:51', 1, 2, '2026-09-20 18:51:24', 0, null, null, 0, null, 0, 3, 2, 3, 1, 20, null, 15800000, 15800000, 0, '2026-09-20', 2, 7, null, '银行代扣'),
  -- 2026-09-0008 2026-09-21 杭州银行科技支行，应付 6,374.71，现付 6,374.71
  (81, '2026-09-0008', '2026-09-21', 2, '2026-09-21 10:32:38', 1, 2, '2026-09-21 15:38:00', 0, null, null, 0, null, 0, null, 2, 3, 1, 22, null, 63747100, 63747100, 0, '2026-09-21', 2, 7, null, '银行扣款'),
  -- 2026-09-0009 2026-09-25 深圳南山智联科技有限公司，应付 36,200.01
  (82, '2026-09-0009', '2026-09-25', 2, '2026-09-25 09:43:25', 1, 2, '2026-09-26 14:56:44', 0, null, null, 0, null, 0, null, 6, 8, 1, 8, null, 362000100, 0, 45, '2026-11-09', null, null, null, '代销返货'),
  -- 2026-09-0010 2026-09-25 杭州中策物业管理有限公司，应付 28,000.00，定期交易 0004
  (83, '2026-09-0010', '2026-09-25', 3, '2026-09-25 09:59:56', 1, 2, '2026-09-27 15:48:09', 0, null, null, 0, null, 0, 4, 1, 15, 1, 19, null, 280000000, 0, 5, '2026-09-30', null, null, null, '按月支付，次月5日前付清');
insert into M_PInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (74, 1, 1, 7, '采购碎纸机 33台，单价824元', 271920000, 54000000, null, null, '进项发票 57529124'),
  (74, 2, 2, 7, '采购投影仪 12台，单价6114元', 733680000, 0, null, null, '进项发票 94737961'),
  (75, 1, 1, 7, '采购人脸识别考勤机 34台，单价1754元', 596360000, 0, null, null, '进项发票 76183470'),
  (76, 1, 1, 10, '购买打印纸及装订用品', 14150000, 14150000, null, null, null),
  (77, 1, 1, 14, '发放上月工资', 728600000, 728600000, null, null, null),
  (77, 2, 2, 15, '缴纳社会保险及公积金', 182154000, 182154000, null, null, null),
  (78, 1, 1, 7, '采购人脸识别考勤机 36台，单价1567元', 564120000, 0, null, null, '进项发票 28349717'),
  (78, 2, 2, 7, '采购投影仪 11台，单价3272元', 359920000, 0, null, null, '进项发票 84711081'),
  (78, 3, 3, 7, '采购会议平板 2台，单价11520元', 230400000, 0, null, null, '进项发票 16113683'),
  (79, 1, 1, 17, '9月电费', 18233000, 18233000, null, null, null),
  (79, 2, 2, 17, '9月水费', 3582000, 3582000, null, null, null),
  (80, 1, 1, 11, '企业宽带及固定电话月租', 15800000, 15800000, null, null, null),
  (81, 1, 1, 18, '流动资金贷款利息', 62347100, 62347100, null, null, null),
  (81, 2, 2, 19, '网银及账户管理费', 1400000, 1400000, null, null, null),
  (82, 1, 1, 7, '采购会议平板 3台，单价12066.67元', 362000100, 0, null, null, '进项发票 75002214'),
  (83, 1, 1, 16, '东信大厦6楼办公室租金', 180000000, 0, null, null, null),
  (83, 2, 2, 16, '仓库租金', 100000000, 0, null, null, null);
-- 2026 年 10 月
insert into M_PInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-10-0001 2026-10-05 杭州顺丰速运有限公司，应付 1,200.00，定期交易 0006
  (84, '2026-10-0001', '2026-10-05', 3, '2026-10-05 12:58:55', 1, 2, '2026-10-07 17:33:18', 0, null, null, 0, null, 0, 6, 7, 10, 1, 17, null, 12000000, 0, 30, '2026-11-04', null, null, null, '顺丰月结'),
  -- 模板-0004 2026-10-05 杭州顺丰速运有限公司，应付 1,200.00，定期交易 0006  [定期交易模板]
  (85, '模板-0004', '2026-10-05', 3, '2026-10-05 13:06:55', 0, null, null, 0, null, null, 0, null, 1, 6, 7, 10, 1, 17, null, 12000000, 0, 30, '2026-11-04', null, null, '', '顺丰月结'),
  -- 2026-10-0002 2026-10-07 温州永强五金机电有限公司，应付 145,621.00，现付 5,900.00
  (86, '2026-10-0002', '2026-10-07', 3, '2026-10-07 08:46:17', 1, 2, '2026-10-08 15:55:39', 0, null, null, 0, null, 0, null, 6, 8, 1, 23, null, 1456210000, 59000000, 30, '2026-11-06', 3, 4, null, '分批到货'),
  -- 2026-10-0003 2026-10-10 无往来单位，应付 91,075.40，现付 91,075.40，定期交易 0002
  (87, '2026-10-0003', '2026-10-10', 3, '2026-10-10 10:48:49', 1, 2, '2026-10-11 18:22:53', 0, null, null, 0, null, 0, 2, 2, 2, 1, null, null, 910754000, 910754000, 0, '2026-10-10', 2, 7, null, '工资由工行代发'),
  -- 2026-10-0004 2026-10-12 杭州顺丰速运有限公司，应付 1,200.00，定期交易 0006
  (88, '2026-10-0004', '2026-10-12', 3, '2026-10-12 10:59:24', 1, 2, '2026-10-13 14:54:22', 0, null, null, 0, null, 0, 6, 7, 10, 1, 17, null, 12000000, 0, 30, '2026-11-11', null, null, null, '顺丰月结'),
  -- 2026-10-0005 2026-10-15 无往来单位，应付 55,967.00，现付 55,967.00
  (89, '2026-10-0005', '2026-10-15', 3, '2026-10-15 10:02:46', 1, 2, '2026-10-16 14:43:50', 0, null, null, 0, null, 0, null, 2, 2, 1, null, null, 559670000, 559670000, 0, '2026-10-15', 2, 7, null, '网上申报缴纳'),
  -- 2026-10-0006 2026-10-16 上海联想电脑销售有限公司，应付 50,816.00
  (90, '2026-10-0006', '2026-10-16', 3, '2026-10-16 08:03:51', 1, 2, '2026-10-18 15:06:53', 0, null, null, 0, null, 0, null, 6, 8, 1, 16, null, 508160000, 0, 30, '2026-11-15', null, null, null, ''),
  -- 2026-10-0007 2026-10-18 国网浙江省电力有限公司杭州供电公司，应付 3,527.42，现付 3,527.42
  (91, '2026-10-0007', '2026-10-18', 3, '2026-10-18 09:12:39', 1, 2, '2026-10-18 14:43:41', 0, null, null, 0, null, 0, null, 2, 3, 1, 21, null, 35274200, 35274200, 0, '2026-10-18', 2, 7, null, ''),
  -- 2026-10-0008 2026-10-19 杭州顺丰速运有限公司，应付 1,200.00，定期交易 0006
  (92, '2026-10-0008', '2026-10-19', 3, '2026-10-19 09:15:34', 1, 2, '2026-10-20 14:16:23', 0, null, null, 0, null, 0, 6, 7, 10, 1, 17, null, 12000000, 0, 30, '2026-11-18', null, null, null, '顺丰月结'),
  -- 2026-10-0009 2026-10-20 中国电信股份有限公司杭州分公司，应付 1,580.00，现付 1,580.00，定期交易 0003
  (93, '2026-10-0009', '2026-10-20', 3, '2026-10-20 12:33:03', 1, 2, '2026-10-22 17:27:42', 0, null, null, 0, null, 0, 3, 2, 3, 1, 20, null, 15800000, 15800000, 0, '2026-10-20', 2, 7, null, '银行代扣'),
  -- 2026-10-0010 2026-10-24 苏州佳能办公设备有限公司，应付 17,520.00
  (94, '2026-10-0010', '2026-10-24', 2, '2026-10-24 08:34:29', 1, 2, '2026-10-25 15:02:49', 0, null, null, 0, null, 0, null, 6, 9, 1, 15, null, 175200000, 0, 30, '2026-11-23', null, null, null, '分批到货'),
  -- 2026-10-0011 2026-10-25 杭州中策物业管理有限公司，应付 28,000.00，定期交易 0004
  (95, '2026-10-0011', '2026-10-25', 3, '2026-10-25 10:30:21', 1, 2, '2026-10-25 18:38:31', 0, null, null, 0, null, 0, 4, 1, 15, 1, 19, null, 280000000, 0, 5, '2026-10-30', null, null, null, '按月支付，次月5日前付清'),
  -- 2026-10-0012 2026-10-26 杭州顺丰速运有限公司，应付 1,200.00，定期交易 0006
  (96, '2026-10-0012', '2026-10-26', 3, '2026-10-26 11:23:34', 1, 2, '2026-10-27 14:20:51', 0, null, null, 0, null, 0, 6, 7, 10, 1, 17, null, 12000000, 0, 30, '2026-11-25', null, null, null, '顺丰月结');
insert into M_PInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (84, 1, 1, 9, '本周快递及同城配送', 12000000, 0, null, null, null),
  (85, 1, 1, 9, '本周快递及同城配送', 12000000, 0, null, null, null),
  (86, 1, 1, 7, '采购投影仪 6台，单价4885元', 293100000, 59000000, null, null, '进项发票 33996853'),
  (86, 2, 2, 7, '采购投影仪 4台，单价7317元', 292680000, 0, null, null, '进项发票 60109015'),
  (86, 3, 3, 7, '采购激光打印机 41台，单价2123元', 870430000, 0, null, null, '进项发票 19546280'),
  (87, 1, 1, 14, '发放上月工资', 728600000, 728600000, null, null, null),
  (87, 2, 2, 15, '缴纳社会保险及公积金', 182154000, 182154000, null, null, null),
  (88, 1, 1, 9, '本周快递及同城配送', 12000000, 0, null, null, null),
  (89, 1, 1, 20, '缴纳2026年第3季度增值税', 499705400, 499705400, null, null, null),
  (89, 2, 2, 20, '城建税及教育费附加', 59964600, 59964600, null, null, null),
  (90, 1, 1, 7, '采购激光打印机 16台，单价3176元', 508160000, 0, null, null, '进项发票 18565516'),
  (91, 1, 1, 17, '10月电费', 31491000, 31491000, null, null, null),
  (91, 2, 2, 17, '10月水费', 3783200, 3783200, null, null, null),
  (92, 1, 1, 9, '本周快递及同城配送', 12000000, 0, null, null, null),
  (93, 1, 1, 11, '企业宽带及固定电话月租', 15800000, 15800000, null, null, null),
  (94, 1, 1, 7, '采购人脸识别考勤机 10台，单价1752元', 175200000, 0, null, null, '进项发票 32959883'),
  (95, 1, 1, 16, '东信大厦6楼办公室租金', 180000000, 0, null, null, null),
  (95, 2, 2, 16, '仓库租金', 100000000, 0, null, null, null),
  (96, 1, 1, 9, '本周快递及同城配送', 12000000, 0, null, null, null);
-- 2026 年 11 月
insert into M_PInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-11-0001 2026-11-02 深圳华强电子器件有限公司，应付 31,600.00
  (97, '2026-11-0001', '2026-11-02', 2, '2026-11-02 11:18:28', 1, 2, '2026-11-03 16:21:22', 0, null, null, 0, null, 0, null, 6, 9, 1, 13, null, 316000000, 0, 30, '2026-12-02', null, null, null, ''),
  -- 2026-11-0002 2026-11-02 杭州顺丰速运有限公司，应付 1,200.00，定期交易 0006
  (98, '2026-11-0002', '2026-11-02', 3, '2026-11-02 09:50:26', 1, 2, '2026-11-03 16:59:13', 0, null, null, 0, null, 0, 6, 7, 10, 1, 17, null, 12000000, 0, 30, '2026-12-02', null, null, null, '顺丰月结'),
  -- 2026-11-0003 2026-11-07 深圳南山智联科技有限公司，应付 48,069.00
  (99, '2026-11-0003', '2026-11-07', 2, '2026-11-07 08:42:55', 1, 2, '2026-11-09 16:00:25', 0, null, null, 0, null, 0, null, 6, 8, 1, 8, null, 480690000, 0, 45, '2026-12-22', null, null, null, '分批到货'),
  -- 2026-11-0004 2026-11-08 杭州文三路办公用品商行，应付 1,491.50，现付 1,491.50
  (100, '2026-11-0004', '2026-11-08', 3, '2026-11-08 12:26:57', 1, 2, '2026-11-09 14:48:45', 0, null, null, 0, null, 0, null, 1, 15, 1, 18, null, 14915000, 14915000, 0, '2026-11-08', 1, 1, null, ''),
  -- 2026-11-0005 2026-11-09 杭州顺丰速运有限公司，应付 1,200.00，定期交易 0006
  (101, '2026-11-0005', '2026-11-09', 3, '2026-11-09 12:22:09', 1, 2, '2026-11-09 18:03:19', 0, null, null, 0, null, 0, 6, 7, 10, 1, 17, null, 12000000, 0, 30, '2026-12-09', null, null, null, '顺丰月结'),
  -- 2026-11-0006 2026-11-10 无往来单位，应付 91,075.40，现付 91,075.40，定期交易 0002
  (102, '2026-11-0006', '2026-11-10', 3, '2026-11-10 08:51:55', 1, 2, '2026-11-10 17:01:43', 0, null, null, 0, null, 0, 2, 2, 2, 1, null, null, 910754000, 910754000, 0, '2026-11-10', 2, 7, null, '工资由工行代发'),
  -- 2026-11-0007 2026-11-16 杭州顺丰速运有限公司，应付 1,200.00，定期交易 0006
  (103, '2026-11-0007', '2026-11-16', 3, '2026-11-16 10:23:37', 1, 2, '2026-11-18 15:32:05', 0, null, null, 0, null, 0, 6, 7, 10, 1, 17, null, 12000000, 0, 30, '2026-12-16', null, null, null, '顺丰月结'),
  -- 2026-11-0008 2026-11-18 国网浙江省电力有限公司杭州供电公司，应付 3,401.24，现付 3,401.24
  (104, '2026-11-0008', '2026-11-18', 2, '2026-11-18 09:01:36', 1, 2, '2026-11-18 16:03:44', 0, null, null, 0, null, 0, null, 2, 3, 1, 21, null, 34012400, 34012400, 0, '2026-11-18', 2, 7, null, ''),
  -- 2026-11-0009 2026-11-20 中国电信股份有限公司杭州分公司，应付 1,580.00，现付 1,580.00，定期交易 0003
  (105, '2026-11-0009', '2026-11-20', 3, '2026-11-20 08:24:18', 1, 2, '2026-11-20 16:23:06', 0, null, null, 0, null, 0, 3, 2, 3, 1, 20, null, 15800000, 15800000, 0, '2026-11-20', 2, 7, null, '银行代扣'),
  -- 2026-11-0010 2026-11-23 深圳华强电子器件有限公司，应付 81,099.00
  (106, '2026-11-0010', '2026-11-23', 3, '2026-11-23 10:22:19', 1, 2, '2026-11-25 14:50:05', 0, null, null, 0, null, 0, null, 6, 9, 1, 13, null, 810990000, 0, 30, '2026-12-23', null, null, null, ''),
  -- 2026-11-0011 2026-11-23 杭州顺丰速运有限公司，应付 1,200.00，定期交易 0006
  (107, '2026-11-0011', '2026-11-23', 3, '2026-11-23 08:32:01', 1, 2, '2026-11-23 18:30:51', 0, null, null, 0, null, 0, 6, 7, 10, 1, 17, null, 12000000, 0, 30, '2026-12-23', null, null, null, '顺丰月结'),
  -- 2026-11-0012 2026-11-25 杭州中策物业管理有限公司，应付 28,000.00，定期交易 0004
  (108, '2026-11-0012', '2026-11-25', 3, '2026-11-25 12:28:07', 1, 2, '2026-11-26 15:24:41', 0, null, null, 0, null, 0, 4, 1, 15, 1, 19, null, 280000000, 0, 5, '2026-11-30', null, null, null, '按月支付，次月5日前付清'),
  -- 2026-11-0013 2026-11-28 上海浦东星辰办公设备有限公司，应付 31,020.00，现付 5,200.00
  (109, '2026-11-0013', '2026-11-28', 3, '2026-11-28 11:07:19', 1, 2, '2026-11-28 18:19:48', 0, null, null, 0, null, 0, null, 6, 9, 1, 4, null, 310200000, 52000000, 30, '2026-12-28', 3, 4, null, ''),
  -- 2026-11-0014 2026-11-30 杭州顺丰速运有限公司，应付 1,200.00，定期交易 0006
  (110, '2026-11-0014', '2026-11-30', 3, '2026-11-30 10:53:27', 1, 2, '2026-11-30 14:04:52', 0, null, null, 0, null, 0, 6, 7, 10, 1, 17, null, 12000000, 0, 30, '2026-12-30', null, null, null, '顺丰月结');
insert into M_PInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (97, 1, 1, 8, '采购电源适配器 300个，单价68元', 204000000, 0, null, null, '进项发票 36025519'),
  (97, 2, 2, 8, '采购投影仪灯泡 20个，单价560元', 112000000, 0, null, null, '进项发票 36025520'),
  (98, 1, 1, 9, '本周快递及同城配送', 12000000, 0, null, null, null),
  (99, 1, 1, 7, '采购人脸识别考勤机 21台，单价2010元', 422100000, 0, null, null, '进项发票 66133069'),
  (99, 2, 2, 8, '采购投影仪灯泡 7个，单价837元', 58590000, 0, null, null, '进项发票 85399412'),
  (100, 1, 1, 10, '购买文件夹、签字笔等办公用品', 14915000, 14915000, null, null, null),
  (101, 1, 1, 9, '本周快递及同城配送', 12000000, 0, null, null, null),
  (102, 1, 1, 14, '发放上月工资', 728600000, 728600000, null, null, null),
  (102, 2, 2, 15, '缴纳社会保险及公积金', 182154000, 182154000, null, null, null),
  (103, 1, 1, 9, '本周快递及同城配送', 12000000, 0, null, null, null),
  (104, 1, 1, 17, '11月电费', 30245800, 30245800, null, null, null),
  (104, 2, 2, 17, '11月水费', 3766600, 3766600, null, null, null),
  (105, 1, 1, 11, '企业宽带及固定电话月租', 15800000, 15800000, null, null, null),
  (106, 1, 1, 7, '采购碎纸机 21台，单价999元', 209790000, 0, null, null, '进项发票 48708056'),
  (106, 2, 2, 7, '采购激光打印机 30台，单价2004元', 601200000, 0, null, null, '进项发票 71976873'),
  (107, 1, 1, 9, '本周快递及同城配送', 12000000, 0, null, null, null),
  (108, 1, 1, 16, '东信大厦6楼办公室租金', 180000000, 0, null, null, null),
  (108, 2, 2, 16, '仓库租金', 100000000, 0, null, null, null),
  (109, 1, 1, 7, '采购多功能一体机 4台，单价6495元', 259800000, 52000000, null, null, '进项发票 56765411'),
  (109, 2, 2, 8, '采购A4复印纸（箱） 40个，单价126元', 50400000, 0, null, null, '进项发票 74895269'),
  (110, 1, 1, 9, '本周快递及同城配送', 12000000, 0, null, null, null);
-- 2026 年 12 月
insert into M_PInvo(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, TradTempFlag, TradingID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, TotalDoneAmt, DueDay, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-12-0001 2026-12-06 东莞长安电器制造有限公司，应付 123,134.00
  (111, '2026-12-0001', '2026-12-06', 3, '2026-12-06 10:21:28', 1, 2, '2026-12-07 15:51:23', 0, null, null, 0, null, 0, null, 6, 8, 1, 14, null, 1231340000, 0, 60, '2027-02-04', null, null, null, ''),
  -- 2026-12-0002 2026-12-06 深圳华强电子器件有限公司，应付 83,646.00
  (112, '2026-12-0002', '2026-12-06', 2, '2026-12-06 12:33:56', 1, 2, '2026-12-08 15:57:08', 0, null, null, 0, null, 0, null, 6, 9, 1, 13, null, 836460000, 0, 30, '2027-01-05', null, null, null, '到货验收入库'),
  -- 2026-12-0003 2026-12-07 杭州顺丰速运有限公司，应付 1,200.00，定期交易 0006  [未审核]
  (113, '2026-12-0003', '2026-12-07', 3, '2026-12-07 08:27:53', 0, null, null, 0, null, null, 0, null, 0, 6, 7, 10, 1, 17, null, 12000000, 0, 30, '2027-01-06', null, null, null, '顺丰月结'),
  -- 2026-12-0004 2026-12-09 东莞长安电器制造有限公司，应付 135,832.00  [未审核]
  (114, '2026-12-0004', '2026-12-09', 3, '2026-12-09 09:20:42', 0, null, null, 0, null, null, 0, null, 0, null, 6, 9, 1, 14, null, 1358320000, 0, 60, '2027-02-07', null, null, null, '分批到货'),
  -- 2026-12-0005 2026-12-10 无往来单位，应付 91,075.40，现付 91,075.40，定期交易 0002  [未审核]
  (115, '2026-12-0005', '2026-12-10', 3, '2026-12-10 10:13:38', 0, null, null, 0, null, null, 0, null, 0, 2, 2, 2, 1, null, null, 910754000, 910754000, 0, '2026-12-10', 2, 7, null, '工资由工行代发');
insert into M_PInvoS(KeyID, SecID, RowNo, ItemID, Brief, Amt, DoneAmt, ObjectTpID, ObjectID, UDMemo) values
  (111, 1, 1, 7, '采购多功能一体机 17台，单价2722元', 462740000, 0, null, null, '进项发票 99660627'),
  (111, 2, 2, 7, '采购高速扫描仪 30台，单价2562元', 768600000, 0, null, null, '进项发票 12092226'),
  (112, 1, 1, 7, '采购人脸识别考勤机 54台，单价1549元', 836460000, 0, null, null, '进项发票 14370233'),
  (113, 1, 1, 9, '本周快递及同城配送', 12000000, 0, null, null, null),
  (114, 1, 1, 7, '采购液晶显示器 56台，单价1071元', 599760000, 0, null, null, '进项发票 65925658'),
  (114, 2, 2, 7, '采购激光打印机 22台，单价3448元', 758560000, 0, null, null, '进项发票 66056499'),
  (115, 1, 1, 14, '发放上月工资', 728600000, 728600000, null, null, null),
  (115, 2, 2, 15, '缴纳社会保险及公积金', 182154000, 182154000, null, null, null);

-- ---------------------------------------------------------------- periodic transactions
-- RefKeyID is the template bill (M_RInvo for BillTypeID 10, M_PInvo for 30); Frequency a
-- Z_Frequency code (7 weekly, 30 monthly, 90 quarterly); RemindFlag 0 never, 1 on the due
-- date, 2 DayQty days before; OverType 0 no end, 2 after FixedQty bills.
insert into Z_Trading(KeyID, Code, Name, BillTypeID, RefKeyID, Frequency, LastDate, NextDate, OverDate, OverType, FixedQty, FnshQty, DayQty, RemindFlag, Remark, Closed) values
  -- template M_RInvo 模板-0001 (KeyID 2), 4 bills made
  (1, '0001', '季度设备租赁收入', 10, 2, 90, '2026-10-05', '2027-01-05', null, 2, 4, 4, 0, 0, '租期已满，不再续租', 1),
  -- template M_PInvo 模板-0001 (KeyID 4), 12 bills made
  (2, '0002', '每月工资及社保', 30, 4, 30, '2026-12-10', '2027-01-10', null, 0, 0, 0, 3, 2, '', 0),
  -- template M_PInvo 模板-0002 (KeyID 8), 11 bills made
  (3, '0003', '宽带及电话费', 30, 8, 30, '2026-11-20', '2026-12-20', null, 0, 0, 0, 0, 1, '', 0),
  -- template M_PInvo 模板-0003 (KeyID 11), 11 bills made
  (4, '0004', '办公室及仓库月租金', 30, 11, 30, '2026-11-25', '2026-12-25', null, 0, 0, 0, 5, 2, '租赁合同 2025-2027 年', 0),
  -- template M_RInvo 模板-0002 (KeyID 19), 9 bills made
  (5, '0005', '滨江科技园设备维保费', 10, 19, 30, '2026-11-15', '2026-12-15', null, 0, 0, 0, 3, 2, '维保合同期 2026-03 至 2027-02', 0),
  -- template M_PInvo 模板-0004 (KeyID 85), 10 bills made
  (6, '0006', '每周快递配送费', 30, 85, 7, '2026-12-07', '2026-12-14', null, 0, 0, 0, 0, 1, '2026年10月起改为每周结算一次', 0);

-- ---------------------------------------------------------------- 收款单 (type 20) with lines M_CollS
-- BillKind 0 settles invoice lines (RefKeyID, RefSecID); BillKind 1 is an advance without
-- lines; UsePreFlag 1 settles from the advance balance (no account). FactAmt = TotalAmt x
-- Discount, to 2 decimals. Inserting the lines raises FnshAmt of the settled lines
-- (triggers), except for voided bills.
-- 2026 年 1 月
insert into M_Coll(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-01-0001 2026-01-29 宁波甬信电子科技有限公司，收款 6,000.00，结算 2026-01-0001
  (1, '2026-01-0001', '2026-01-29', 3, '2026-01-29 12:41:38', 1, 2, '2026-01-30 18:48:24', 0, null, null, 0, null, 4, 6, 1, 2, null, 0, 0, 1.0, 60000000, 60000000, 2, 4, null, '');
insert into M_CollS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (1, 1, 1, 1, 1, 60000000);
-- 2026 年 2 月
insert into M_Coll(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-02-0001 2026-02-03 杭州联华超市有限公司，收款 215,616.00，结算 2026-01-0003
  (2, '2026-02-0001', '2026-02-03', 3, '2026-02-03 08:15:44', 1, 4, '2026-02-03 17:57:59', 0, null, null, 0, null, 4, 5, 1, 1, null, 0, 0, 1.0, 2156160000, 2156160000, 2, 7, null, ''),
  -- 2026-02-0002 2026-02-10 温州瓯海商贸有限公司，收款 28,000.00，结算 2026-01-0002
  (3, '2026-02-0002', '2026-02-10', 3, '2026-02-10 12:24:27', 1, 2, '2026-02-10 15:35:26', 0, null, null, 0, null, 4, 6, 1, 3, null, 0, 0, 1.0, 280000000, 280000000, 3, 4, null, ''),
  -- 2026-02-0003 2026-02-24 温州瓯海商贸有限公司，收款 53,500.00，结算 2026-01-0005
  (4, '2026-02-0003', '2026-02-24', 3, '2026-02-24 08:45:20', 1, 2, '2026-02-25 18:07:17', 0, null, null, 0, null, 4, 6, 1, 3, null, 0, 0, 1.0, 535000000, 535000000, 3, 4, null, ''),
  -- 2026-02-0004 2026-02-27 宁波甬信电子科技有限公司，收款 74,936.00，结算 2026-01-0004
  (5, '2026-02-0004', '2026-02-27', 3, '2026-02-27 09:04:58', 1, 2, '2026-02-27 18:30:54', 0, null, null, 0, null, 4, 6, 1, 2, null, 0, 0, 1.0, 749360000, 749360000, 2, 7, null, '');
insert into M_CollS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (2, 1, 1, 4, 1, 1014560000),
  (2, 2, 2, 4, 2, 1141600000),
  (3, 1, 1, 3, 1, 107000000),
  (3, 2, 2, 3, 2, 173000000),
  (4, 1, 1, 6, 1, 343000000),
  (4, 2, 2, 6, 2, 192000000),
  (5, 1, 1, 5, 1, 699360000),
  (5, 2, 2, 5, 2, 50000000);
-- 2026 年 3 月
insert into M_Coll(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-03-0001 2026-03-09 杭州滨江科技园管理有限公司，收款 72,789.00，折扣 99%，实收 72,061.11，结算 2026-03-0001
  (6, '2026-03-0001', '2026-03-09', 3, '2026-03-09 08:35:03', 1, 2, '2026-03-09 17:16:34', 0, null, null, 0, null, 8, 12, 1, 10, null, 0, 0, 0.99, 727890000, 720611100, 2, 4, null, '提前付款，享受1%现金折扣'),
  -- 2026-03-0002 2026-03-10 宁波甬信电子科技有限公司，收款 71,905.00，结算 2026-02-0001
  (7, '2026-03-0002', '2026-03-10', 3, '2026-03-10 11:49:30', 1, 2, '2026-03-11 17:54:22', 0, null, null, 0, null, 4, 6, 1, 2, null, 0, 0, 1.0, 719050000, 719050000, 3, 4, null, ''),
  -- 2026-03-0003 2026-03-16 深圳南山智联科技有限公司，收款 214,689.00，折扣 99%，实收 212,542.11，结算 2026-02-0005
  (8, '2026-03-0003', '2026-03-16', 3, '2026-03-16 11:06:23', 1, 4, '2026-03-17 15:38:30', 0, null, null, 0, null, 5, 7, 1, 8, null, 0, 0, 0.99, 2146890000, 2125421100, 4, 4, null, '提前付款，享受1%现金折扣'),
  -- 2026-03-0004 2026-03-19 杭州滨江科技园管理有限公司，收款 8,000.00，结算 2026-03-0004
  (9, '2026-03-0004', '2026-03-19', 3, '2026-03-19 10:17:48', 1, 2, '2026-03-20 16:29:59', 0, null, null, 0, null, 8, 12, 1, 10, null, 0, 0, 1.0, 80000000, 80000000, 2, 4, null, ''),
  -- 2026-03-0005 2026-03-25 苏州工业园区创新科技有限公司，收款 65,500.00，结算 2026-02-0004
  (10, '2026-03-0005', '2026-03-25', 3, '2026-03-25 08:51:38', 1, 2, '2026-03-25 18:31:54', 0, null, null, 0, null, 4, 5, 1, 6, null, 0, 0, 1.0, 655000000, 655000000, 2, 4, null, '');
insert into M_CollS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (6, 1, 1, 15, 1, 244350000),
  (6, 2, 2, 15, 2, 432540000),
  (6, 3, 3, 15, 3, 51000000),
  (7, 1, 1, 9, 1, 372800000),
  (7, 2, 2, 9, 2, 29000000),
  (7, 3, 3, 9, 3, 317250000),
  (8, 1, 1, 13, 1, 1037300000),
  (8, 2, 2, 13, 2, 1109590000),
  (9, 1, 1, 18, 1, 80000000),
  (10, 1, 1, 12, 1, 655000000);
-- 2026 年 4 月
insert into M_Coll(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-04-0001 2026-04-04 深圳南山智联科技有限公司，收款 96,050.00，结算 2026-03-0006
  (11, '2026-04-0001', '2026-04-04', 3, '2026-04-04 11:45:20', 1, 2, '2026-04-05 18:07:14', 0, null, null, 0, null, 5, 7, 1, 8, null, 0, 0, 1.0, 960500000, 960500000, 4, 4, null, ''),
  -- 2026-04-0002 2026-04-06 杭州联华超市有限公司，收款 117,572.00，结算 2026-03-0005
  (12, '2026-04-0002', '2026-04-06', 3, '2026-04-06 10:00:00', 1, 4, '2026-04-06 18:26:51', 0, null, null, 0, null, 4, 5, 1, 1, null, 0, 0, 1.0, 1175720000, 1175720000, 2, 7, null, ''),
  -- 2026-04-0003 2026-04-11 温州瓯海商贸有限公司，收款 27,887.00，结算 2026-01-0002
  (13, '2026-04-0003', '2026-04-11', 3, '2026-04-11 12:54:51', 1, 2, '2026-04-11 17:49:03', 0, null, null, 0, null, 4, 6, 1, 3, null, 0, 0, 1.0, 278870000, 278870000, 2, 2, '84683263', ''),
  -- 2026-04-0004 2026-04-30 杭州滨江科技园管理有限公司，收款 8,000.00，结算 2026-04-0003
  (14, '2026-04-0004', '2026-04-30', 3, '2026-04-30 08:00:17', 1, 2, '2026-05-01 14:10:02', 0, null, null, 0, null, 8, 12, 1, 10, null, 0, 0, 1.0, 80000000, 80000000, 2, 4, null, '');
insert into M_CollS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (11, 1, 1, 21, 1, 937500000),
  (11, 2, 2, 21, 2, 23000000),
  (12, 1, 1, 20, 1, 1175720000),
  (13, 1, 1, 3, 1, 106270000),
  (13, 2, 2, 3, 2, 172600000),
  (14, 1, 1, 26, 1, 80000000);
-- 2026 年 5 月
insert into M_Coll(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-05-0001 2026-05-01 温州瓯海商贸有限公司，收款 53,685.00，结算 2026-01-0005
  (15, '2026-05-0001', '2026-05-01', 3, '2026-05-01 08:27:45', 1, 2, '2026-05-01 16:43:06', 0, null, null, 0, null, 4, 6, 1, 3, null, 0, 0, 1.0, 536850000, 536850000, 3, 4, null, ''),
  -- 2026-05-0002 2026-05-04 宁波甬信电子科技有限公司，收款 118,868.00，结算 2026-03-0003、2026-04-0001
  (16, '2026-05-0002', '2026-05-04', 3, '2026-05-04 08:24:11', 1, 4, '2026-05-04 18:23:38', 0, null, null, 0, null, 4, 6, 1, 2, null, 0, 0, 1.0, 1188680000, 1188680000, 2, 4, null, ''),
  -- 2026-05-0003 2026-05-04 杭州市西湖区政府采购中心，收款 65,914.00，结算 2026-02-0003
  (17, '2026-05-0003', '2026-05-04', 3, '2026-05-04 10:51:55', 1, 2, '2026-05-04 17:47:42', 0, null, null, 0, null, 3, 4, 1, 11, null, 0, 0, 1.0, 659140000, 659140000, 2, 4, null, ''),
  -- 2026-05-0004 2026-05-17 杭州市西湖区政府采购中心，收款 10,867.00，结算 2026-03-0002
  (18, '2026-05-0004', '2026-05-17', 3, '2026-05-17 08:23:50', 1, 2, '2026-05-18 16:30:30', 0, null, null, 0, null, 3, 4, 1, 11, null, 0, 0, 1.0, 108670000, 108670000, 2, 2, '34621073', ''),
  -- 2026-05-0005 2026-05-17 杭州宏达贸易有限公司，收款 128,871.00，结算 2026-04-0006
  (19, '2026-05-0005', '2026-05-17', 3, '2026-05-17 08:12:21', 1, 4, '2026-05-18 15:04:38', 0, null, null, 0, null, 1, 1, 1, 24, null, 0, 0, 1.0, 1288710000, 1288710000, 3, 4, null, ''),
  -- 2026-05-0006 2026-05-18 广州天河百盛贸易有限公司，收款 143,727.00，结算 2026-04-0002
  (20, '2026-05-0006', '2026-05-18', 3, '2026-05-18 11:41:02', 1, 4, '2026-05-18 14:54:39', 0, null, null, 0, null, 5, 7, 1, 7, null, 0, 0, 1.0, 1437270000, 1437270000, 4, 4, null, ''),
  -- 2026-05-0007 2026-05-26 宁波甬信电子科技有限公司，收款 203,268.00，结算 2026-04-0004
  (21, '2026-05-0007', '2026-05-26', 3, '2026-05-26 12:48:37', 1, 4, '2026-05-27 16:53:14', 0, null, null, 0, null, 4, 6, 1, 2, null, 0, 0, 1.0, 2032680000, 2032680000, 2, 7, null, ''),
  -- 2026-05-0008 2026-05-29 杭州滨江科技园管理有限公司，收款 8,000.00，结算 2026-05-0003
  (22, '2026-05-0008', '2026-05-29', 3, '2026-05-29 08:37:06', 1, 2, '2026-05-29 16:47:34', 0, null, null, 0, null, 8, 12, 1, 10, null, 0, 0, 1.0, 80000000, 80000000, 2, 7, null, ''),
  -- 2026-05-0009 2026-05-29 杭州宏达贸易有限公司，收款 34,928.00，折扣 99%，实收 34,578.72，结算 2026-05-0002
  (23, '2026-05-0009', '2026-05-29', 3, '2026-05-29 09:11:50', 1, 2, '2026-05-29 14:11:47', 0, null, null, 0, null, 1, 1, 1, 24, null, 0, 0, 0.99, 349280000, 345787200, 2, 7, null, '提前付款，享受1%现金折扣');
insert into M_CollS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (15, 1, 1, 6, 1, 343850000),
  (15, 2, 2, 6, 2, 193000000),
  (16, 1, 1, 17, 1, 1128680000),
  (16, 2, 2, 24, 1, 60000000),
  (17, 1, 1, 11, 1, 332940000),
  (17, 2, 2, 11, 2, 326200000),
  (18, 1, 1, 16, 1, 59670000),
  (18, 2, 2, 16, 2, 49000000),
  (19, 1, 1, 29, 1, 1209120000),
  (19, 2, 2, 29, 2, 79590000),
  (20, 1, 1, 25, 1, 854800000),
  (20, 2, 2, 25, 2, 188790000),
  (20, 3, 3, 25, 3, 393680000),
  (21, 1, 1, 27, 1, 1111500000),
  (21, 2, 2, 27, 2, 921180000),
  (22, 1, 1, 36, 1, 80000000),
  (23, 1, 1, 35, 1, 349280000);
-- 2026 年 6 月
insert into M_Coll(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-06-0001 2026-06-01 北京中关村海龙电子有限公司，预收款 50,000.00
  (24, '2026-06-0001', '2026-06-01', 3, '2026-06-01 09:11:29', 1, 2, '2026-06-02 17:12:22', 0, null, null, 0, null, 5, 4, 1, 9, null, 1, 0, 1.0, 500000000, 500000000, 2, 4, null, '预收笔记本电脑及耗材货款'),
  -- 2026-06-0002 2026-06-13 苏州工业园区创新科技有限公司，收款 106,395.00，结算 2026-04-0008
  (25, '2026-06-0002', '2026-06-13', 3, '2026-06-13 12:57:31', 1, 4, '2026-06-13 18:39:46', 0, null, null, 0, null, 4, 5, 1, 6, null, 0, 0, 1.0, 1063950000, 1063950000, 3, 4, null, ''),
  -- 2026-06-0003 2026-06-18 广州天河百盛贸易有限公司，收款 21,725.00，结算 2026-05-0001
  (26, '2026-06-0003', '2026-06-18', 3, '2026-06-18 09:19:31', 1, 2, '2026-06-18 16:14:22', 0, null, null, 0, null, 5, 7, 1, 7, null, 0, 0, 1.0, 217250000, 217250000, 4, 4, null, ''),
  -- 2026-06-0004 2026-06-25 北京中关村海龙电子有限公司，收款 38,000.00，以预收款结算，结算 2026-06-0008
  (27, '2026-06-0004', '2026-06-25', 3, '2026-06-25 09:20:01', 1, 2, '2026-06-26 16:24:51', 0, null, null, 0, null, 5, 4, 1, 9, null, 0, 1, 1.0, 380000000, 380000000, null, null, null, '以预收款冲抵 2026-06 货款'),
  -- 2026-06-0005 2026-06-30 苏州工业园区创新科技有限公司，收款 96,830.00，结算 2026-05-0004
  (28, '2026-06-0005', '2026-06-30', 3, '2026-06-30 11:43:19', 1, 2, '2026-06-30 17:09:24', 0, null, null, 0, null, 4, 5, 1, 6, null, 0, 0, 1.0, 968300000, 968300000, 2, 2, '96407103', '');
insert into M_CollS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (25, 1, 1, 31, 1, 1018350000),
  (25, 2, 2, 31, 2, 45600000),
  (26, 1, 1, 34, 1, 194250000),
  (26, 2, 2, 34, 2, 23000000),
  (27, 1, 1, 48, 1, 312000000),
  (27, 2, 2, 48, 2, 68000000),
  (28, 1, 1, 37, 1, 968300000);
-- 2026 年 7 月
insert into M_Coll(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-07-0001 2026-07-03 杭州滨江科技园管理有限公司，收款 8,000.00，结算 2026-06-0003
  (29, '2026-07-0001', '2026-07-03', 3, '2026-07-03 10:14:59', 1, 2, '2026-07-04 15:51:12', 0, null, null, 0, null, 8, 12, 1, 10, null, 0, 0, 1.0, 80000000, 80000000, 2, 7, null, ''),
  -- 2026-07-0002 2026-07-07 上海浦东星辰办公设备有限公司，收款 15,795.00，结算 2026-06-0005
  (30, '2026-07-0002', '2026-07-07', 3, '2026-07-07 11:42:54', 1, 2, '2026-07-07 16:39:06', 0, null, null, 0, null, 4, 5, 1, 4, null, 0, 0, 1.0, 157950000, 157950000, 3, 4, null, ''),
  -- 2026-07-0003 2026-07-14 宁波甬信电子科技有限公司，收款 115,560.00，结算 2026-05-0006
  (31, '2026-07-0003', '2026-07-14', 3, '2026-07-14 08:53:11', 1, 4, '2026-07-15 15:10:08', 0, null, null, 0, null, 4, 6, 1, 2, null, 0, 0, 1.0, 1155600000, 1155600000, 3, 4, null, ''),
  -- 2026-07-0004 2026-07-20 南京金陵数码城有限公司，收款 20,000.00，结算 2026-04-0005
  (32, '2026-07-0004', '2026-07-20', 3, '2026-07-20 11:32:17', 1, 2, '2026-07-22 14:36:23', 0, null, null, 0, null, 5, 4, 1, 5, null, 0, 0, 1.0, 200000000, 200000000, 2, 4, null, '部分回款，余款对方承诺分期支付'),
  -- 2026-07-0005 2026-07-21 宁波甬信电子科技有限公司，收款 137,959.00，结算 2026-06-0002
  (33, '2026-07-0005', '2026-07-21', 3, '2026-07-21 08:34:04', 1, 4, '2026-07-22 18:42:21', 0, null, null, 0, null, 4, 6, 1, 2, null, 0, 0, 1.0, 1379590000, 1379590000, 2, 7, null, ''),
  -- 2026-07-0006 2026-07-22 杭州联华超市有限公司，收款 19,902.00，结算 2026-06-0004
  (34, '2026-07-0006', '2026-07-22', 3, '2026-07-22 09:29:20', 1, 2, '2026-07-22 14:13:40', 0, null, null, 0, null, 4, 5, 1, 1, null, 0, 0, 1.0, 199020000, 199020000, 2, 2, '58169994', ''),
  -- 2026-07-0007 2026-07-26 上海浦东星辰办公设备有限公司，收款 110,902.00，结算 2026-07-0002
  (35, '2026-07-0007', '2026-07-26', 3, '2026-07-26 08:09:37', 1, 4, '2026-07-27 18:44:33', 0, null, null, 0, null, 4, 5, 1, 4, null, 0, 0, 1.0, 1109020000, 1109020000, 2, 2, '98425248', ''),
  -- 2026-07-0008 2026-07-28 杭州滨江科技园管理有限公司，收款 8,000.00，结算 2026-07-0006
  (36, '2026-07-0008', '2026-07-28', 3, '2026-07-28 11:30:19', 1, 2, '2026-07-28 15:41:30', 0, null, null, 0, null, 8, 12, 1, 10, null, 0, 0, 1.0, 80000000, 80000000, 3, 4, null, ''),
  -- 2026-07-0009 2026-07-29 深圳南山智联科技有限公司，收款 18,288.00，结算 2026-06-0010
  (37, '2026-07-0009', '2026-07-29', 3, '2026-07-29 08:45:49', 1, 2, '2026-07-31 18:21:18', 0, null, null, 0, null, 5, 7, 1, 8, null, 0, 0, 1.0, 182880000, 182880000, 4, 4, null, '');
insert into M_CollS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (29, 1, 1, 43, 1, 80000000),
  (30, 1, 1, 45, 1, 157950000),
  (31, 1, 1, 39, 1, 1155600000),
  (32, 1, 1, 28, 1, 200000000),
  (33, 1, 1, 42, 1, 1021150000),
  (33, 2, 2, 42, 2, 358440000),
  (34, 1, 1, 44, 1, 199020000),
  (35, 1, 1, 53, 1, 1109020000),
  (36, 1, 1, 57, 1, 80000000),
  (37, 1, 1, 50, 1, 182880000);
-- 2026 年 8 月
insert into M_Coll(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-08-0001 2026-08-01 宁波甬信电子科技有限公司，收款 6,000.00，结算 2026-07-0003
  (38, '2026-08-0001', '2026-08-01', 3, '2026-08-01 09:15:03', 1, 2, '2026-08-01 18:57:50', 0, null, null, 0, null, 4, 6, 1, 2, null, 0, 0, 1.0, 60000000, 60000000, 3, 4, null, ''),
  -- 2026-08-0002 2026-08-10 员工 郑凯，收款 800.00，结算 2026-07-0005
  (39, '2026-08-0002', '2026-08-10', 3, '2026-08-10 10:58:01', 1, 2, '2026-08-12 16:18:19', 0, null, null, 0, null, 7, null, 0, null, 11, 0, 0, 1.0, 8000000, 8000000, 1, 1, null, '赔偿款第一期，余款待扣'),
  -- 2026-08-0003 2026-08-14 温州永强五金机电有限公司，收款 29,800.00，结算 2026-07-0001
  (40, '2026-08-0003', '2026-08-14', 3, '2026-08-14 09:56:15', 1, 2, '2026-08-15 16:14:02', 0, null, null, 0, null, 4, 6, 1, 23, null, 0, 0, 1.0, 298000000, 298000000, 2, 7, null, ''),
  -- 2026-08-0004 2026-08-26 温州瓯海商贸有限公司，收款 62,200.00，结算 2026-07-0008
  (41, '2026-08-0004', '2026-08-26', 3, '2026-08-26 12:24:31', 1, 2, '2026-08-27 16:48:52', 0, null, null, 0, null, 4, 6, 1, 3, null, 0, 0, 1.0, 622000000, 622000000, 3, 4, null, ''),
  -- 2026-08-0005 2026-08-26 南京金陵数码城有限公司，收款 27,444.00，结算 2026-06-0001
  (42, '2026-08-0005', '2026-08-26', 3, '2026-08-26 10:58:17', 1, 2, '2026-08-28 16:42:21', 0, null, null, 0, null, 5, 4, 1, 5, null, 0, 0, 1.0, 274440000, 274440000, 3, 4, null, ''),
  -- 2026-08-0006 2026-08-26 北京中关村海龙电子有限公司，收款 29,990.00，结算 2026-08-0003
  (43, '2026-08-0006', '2026-08-26', 3, '2026-08-26 11:29:06', 1, 2, '2026-08-26 14:19:11', 0, null, null, 0, null, 5, 4, 1, 9, null, 0, 0, 1.0, 299900000, 299900000, 2, 7, null, ''),
  -- 2026-08-0007 2026-08-27 杭州滨江科技园管理有限公司，收款 8,000.00，结算 2026-08-0006
  (44, '2026-08-0007', '2026-08-27', 3, '2026-08-27 09:46:32', 1, 2, '2026-08-27 14:09:24', 0, null, null, 0, null, 8, 12, 1, 10, null, 0, 0, 1.0, 80000000, 80000000, 2, 2, '37852603', '');
insert into M_CollS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (38, 1, 1, 54, 1, 60000000),
  (39, 1, 1, 56, 1, 8000000),
  (40, 1, 1, 52, 1, 282000000),
  (40, 2, 2, 52, 2, 16000000),
  (41, 1, 1, 59, 1, 369000000),
  (41, 2, 2, 59, 2, 253000000),
  (42, 1, 1, 41, 1, 274440000),
  (43, 1, 1, 63, 1, 249900000),
  (43, 2, 2, 63, 2, 50000000),
  (44, 1, 1, 66, 1, 80000000);
-- 2026 年 9 月
insert into M_Coll(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-09-0001 2026-09-06 宁波甬信电子科技有限公司，收款 52,252.00，结算 2026-07-0007
  (45, '2026-09-0001', '2026-09-06', 3, '2026-09-06 09:12:52', 1, 2, '2026-09-08 17:16:46', 0, null, null, 0, null, 4, 6, 1, 2, null, 0, 0, 1.0, 522520000, 522520000, 2, 2, '73032304', ''),
  -- 2026-09-0002 2026-09-16 杭州联华超市有限公司，收款 88,137.00，结算 2026-08-0007
  (46, '2026-09-0002', '2026-09-16', 3, '2026-09-16 10:11:00', 1, 2, '2026-09-17 17:48:01', 0, null, null, 0, null, 4, 5, 1, 1, null, 0, 0, 1.0, 881370000, 881370000, 2, 7, null, ''),
  -- 2026-09-0003 2026-09-16 杭州联华超市有限公司，收款 88,137.00，结算 2026-08-0007  [作废]
  (47, '2026-09-0003', '2026-09-16', 3, '2026-09-16 09:04:20', 0, null, null, 1, 0, '2026-09-16 17:29:14', 0, null, 4, 5, 1, 1, null, 0, 0, 1.0, 881370000, 881370000, 2, 7, null, '重复录入，作废'),
  -- 2026-09-0004 2026-09-16 苏州工业园区创新科技有限公司，收款 56,906.00，结算 2026-08-0001
  (48, '2026-09-0004', '2026-09-16', 3, '2026-09-16 12:25:00', 1, 2, '2026-09-17 18:51:46', 0, null, null, 0, null, 4, 5, 1, 6, null, 0, 0, 1.0, 569060000, 569060000, 2, 2, '26460175', ''),
  -- 2026-09-0005 2026-09-21 杭州滨江科技园管理有限公司，收款 8,000.00，结算 2026-09-0005
  (49, '2026-09-0005', '2026-09-21', 3, '2026-09-21 09:32:49', 1, 2, '2026-09-21 14:42:16', 0, null, null, 0, null, 8, 12, 1, 10, null, 0, 0, 1.0, 80000000, 80000000, 2, 4, null, ''),
  -- 2026-09-0006 2026-09-30 深圳南山智联科技有限公司，收款 71,480.00，结算 2026-09-0004
  (50, '2026-09-0006', '2026-09-30', 3, '2026-09-30 09:38:18', 1, 2, '2026-09-30 18:20:04', 0, null, null, 0, null, 5, 7, 1, 8, null, 0, 0, 1.0, 714800000, 714800000, 4, 4, null, '');
insert into M_CollS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (45, 1, 1, 58, 1, 251600000),
  (45, 2, 2, 58, 2, 270920000),
  (46, 1, 1, 67, 1, 821370000),
  (46, 2, 2, 67, 2, 8000000),
  (46, 3, 3, 67, 3, 52000000),
  (47, 1, 1, 67, 1, 821370000),
  (47, 2, 2, 67, 2, 8000000),
  (47, 3, 3, 67, 3, 52000000),
  (48, 1, 1, 61, 1, 569060000),
  (49, 1, 1, 74, 1, 80000000),
  (50, 1, 1, 73, 1, 714800000);
-- 2026 年 10 月
insert into M_Coll(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-10-0001 2026-10-02 温州永强五金机电有限公司，收款 29,680.00，结算 2026-07-0001
  (51, '2026-10-0001', '2026-10-02', 3, '2026-10-02 12:45:27', 1, 2, '2026-10-03 14:46:10', 0, null, null, 0, null, 4, 6, 1, 23, null, 0, 0, 1.0, 296800000, 296800000, 3, 4, null, ''),
  -- 2026-10-0002 2026-10-07 深圳南山智联科技有限公司，收款 58,345.00，结算 2026-09-0001
  (52, '2026-10-0002', '2026-10-07', 3, '2026-10-07 11:56:26', 1, 2, '2026-10-08 17:29:16', 0, null, null, 0, null, 5, 7, 1, 8, null, 0, 0, 1.0, 583450000, 583450000, 4, 4, null, ''),
  -- 2026-10-0003 2026-10-13 苏州工业园区创新科技有限公司，收款 29,190.00，结算 2026-09-0002
  (53, '2026-10-0003', '2026-10-13', 3, '2026-10-13 08:01:48', 1, 2, '2026-10-13 18:04:05', 0, null, null, 0, null, 4, 5, 1, 6, null, 0, 0, 1.0, 291900000, 291900000, 2, 4, null, ''),
  -- 2026-10-0004 2026-10-19 杭州滨江科技园管理有限公司，收款 8,000.00，结算 2026-10-0003
  (54, '2026-10-0004', '2026-10-19', 3, '2026-10-19 09:20:40', 1, 2, '2026-10-19 18:00:58', 0, null, null, 0, null, 8, 12, 1, 10, null, 0, 0, 1.0, 80000000, 80000000, 2, 2, '84224497', ''),
  -- 2026-10-0005 2026-10-23 宁波甬信电子科技有限公司，收款 6,000.00，结算 2026-10-0001
  (55, '2026-10-0005', '2026-10-23', 3, '2026-10-23 11:08:28', 1, 2, '2026-10-23 14:28:32', 0, null, null, 0, null, 4, 6, 1, 2, null, 0, 0, 1.0, 60000000, 60000000, 2, 2, '97542440', ''),
  -- 2026-10-0006 2026-10-26 温州瓯海商贸有限公司，收款 62,078.00，结算 2026-07-0008
  (56, '2026-10-0006', '2026-10-26', 3, '2026-10-26 12:28:07', 1, 2, '2026-10-26 17:13:01', 0, null, null, 0, null, 4, 6, 1, 3, null, 0, 0, 1.0, 620780000, 620780000, 3, 4, null, '');
insert into M_CollS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (51, 1, 1, 52, 1, 281800000),
  (51, 2, 2, 52, 2, 15000000),
  (52, 1, 1, 70, 1, 583450000),
  (53, 1, 1, 71, 1, 291900000),
  (54, 1, 1, 81, 1, 80000000),
  (55, 1, 1, 79, 1, 60000000),
  (56, 1, 1, 59, 1, 368280000),
  (56, 2, 2, 59, 2, 252500000);
-- 2026 年 11 月
insert into M_Coll(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-11-0001 2026-11-04 广州天河百盛贸易有限公司，收款 126,808.00，结算 2026-09-0008
  (57, '2026-11-0001', '2026-11-04', 3, '2026-11-04 09:00:06', 1, 4, '2026-11-05 15:32:03', 0, null, null, 0, null, 5, 7, 1, 7, null, 0, 0, 1.0, 1268080000, 1268080000, 4, 4, null, ''),
  -- 2026-11-0002 2026-11-06 杭州市西湖区政府采购中心，收款 63,742.00，结算 2026-08-0005
  (58, '2026-11-0002', '2026-11-06', 3, '2026-11-06 12:49:34', 1, 2, '2026-11-08 14:09:21', 0, null, null, 0, null, 3, 4, 1, 11, null, 0, 0, 1.0, 637420000, 637420000, 3, 4, null, ''),
  -- 2026-11-0003 2026-11-13 上海浦东星辰办公设备有限公司，收款 16,184.00，结算 2026-10-0005
  (59, '2026-11-0003', '2026-11-13', 3, '2026-11-13 12:02:55', 1, 2, '2026-11-14 14:13:15', 0, null, null, 0, null, 4, 5, 1, 4, null, 0, 0, 1.0, 161840000, 161840000, 3, 4, null, ''),
  -- 2026-11-0004 2026-11-16 杭州联华超市有限公司，收款 160,267.00，结算 2026-10-0006、2026-10-0008
  (60, '2026-11-0004', '2026-11-16', 3, '2026-11-16 10:13:47', 1, 4, '2026-11-16 14:01:04', 0, null, null, 0, null, 4, 5, 1, 1, null, 0, 0, 1.0, 1602670000, 1602670000, 2, 2, '56796875', ''),
  -- 2026-11-0005 2026-11-19 杭州滨江科技园管理有限公司，收款 8,000.00，结算 2026-11-0005
  (61, '2026-11-0005', '2026-11-19', 3, '2026-11-19 11:51:51', 1, 2, '2026-11-19 18:53:48', 0, null, null, 0, null, 8, 12, 1, 10, null, 0, 0, 1.0, 80000000, 80000000, 2, 7, null, ''),
  -- 2026-11-0006 2026-11-20 杭州市西湖区政府采购中心，收款 94,400.00，结算 2026-09-0003
  (62, '2026-11-0006', '2026-11-20', 3, '2026-11-20 10:07:03', 1, 2, '2026-11-21 15:48:40', 0, null, null, 0, null, 3, 4, 1, 11, null, 0, 0, 1.0, 944000000, 944000000, 2, 7, null, '财政支付第一笔50%'),
  -- 2026-11-0007 2026-11-23 宁波甬信电子科技有限公司，收款 79,940.00，结算 2026-10-0004
  (63, '2026-11-0007', '2026-11-23', 3, '2026-11-23 12:12:05', 1, 2, '2026-11-23 15:55:11', 0, null, null, 0, null, 4, 6, 1, 2, null, 0, 0, 1.0, 799400000, 799400000, 3, 4, null, ''),
  -- 2026-11-0008 2026-11-25 广州天河百盛贸易有限公司，预收款 20,000.00
  (64, '2026-11-0008', '2026-11-25', 3, '2026-11-25 11:26:41', 1, 2, '2026-11-26 18:28:11', 0, null, null, 0, null, 5, 7, 1, 7, null, 1, 0, 1.0, 200000000, 200000000, 4, 4, null, '预收2027年春节备货订金'),
  -- 2026-11-0009 2026-11-30 南京金陵数码城有限公司，收款 49,944.00，结算 2026-09-0007
  (65, '2026-11-0009', '2026-11-30', 3, '2026-11-30 09:52:28', 1, 2, '2026-12-01 18:11:20', 0, null, null, 0, null, 5, 4, 1, 5, null, 0, 0, 1.0, 499440000, 499440000, 2, 4, null, '');
insert into M_CollS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (57, 1, 1, 77, 1, 878080000),
  (57, 2, 2, 77, 2, 390000000),
  (58, 1, 1, 65, 1, 606450000),
  (58, 2, 2, 65, 2, 30970000),
  (59, 1, 1, 83, 1, 103840000),
  (59, 2, 2, 83, 2, 58000000),
  (60, 1, 1, 84, 1, 1053570000),
  (60, 2, 2, 84, 2, 180480000),
  (60, 3, 3, 86, 1, 253780000),
  (60, 4, 4, 86, 2, 114840000),
  (61, 1, 1, 94, 1, 80000000),
  (62, 1, 1, 72, 1, 576000000),
  (62, 2, 2, 72, 2, 340000000),
  (62, 3, 3, 72, 3, 28000000),
  (63, 1, 1, 82, 1, 799400000),
  (65, 1, 1, 76, 1, 199980000),
  (65, 2, 2, 76, 2, 299460000);
-- 2026 年 12 月
insert into M_Coll(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-12-0001 2026-12-09 苏州工业园区创新科技有限公司，预收款 15,000.00  [未审核]
  (66, '2026-12-0001', '2026-12-09', 3, '2026-12-09 11:01:35', 0, null, null, 0, null, null, 0, null, 4, 5, 1, 6, null, 1, 0, 1.0, 150000000, 150000000, 2, 2, '41255803', '预收会议平板订金');

-- ---------------------------------------------------------------- 付款单 (type 40) with lines M_PayS
-- 2026 年 1 月
insert into M_Pay(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-01-0001 2026-01-29 杭州中策物业管理有限公司，付款 28,000.00，结算 2026-01-0008
  (1, '2026-01-0001', '2026-01-29', 3, '2026-01-29 10:57:07', 1, 2, '2026-01-31 18:43:41', 0, null, null, 0, null, 1, 15, 1, 19, null, 0, 0, 1.0, 280000000, 280000000, 2, 2, '33414297', ''),
  -- 2026-01-0002 2026-01-30 上海联想电脑销售有限公司，付款 84,824.00，结算 2026-01-0001
  (2, '2026-01-0002', '2026-01-30', 3, '2026-01-30 11:35:49', 1, 2, '2026-01-31 16:48:58', 0, null, null, 0, null, 6, 8, 1, 16, null, 0, 0, 1.0, 848240000, 848240000, 2, 4, null, '');
insert into M_PayS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (1, 1, 1, 10, 1, 180000000),
  (1, 2, 2, 10, 2, 100000000),
  (2, 1, 1, 1, 1, 711620000),
  (2, 2, 2, 1, 2, 74080000),
  (2, 3, 3, 1, 3, 62540000);
-- 2026 年 2 月
insert into M_Pay(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-02-0001 2026-02-18 温州永强五金机电有限公司，付款 85,449.00，结算 2026-01-0007
  (3, '2026-02-0001', '2026-02-18', 3, '2026-02-18 12:31:58', 1, 2, '2026-02-19 18:01:04', 0, null, null, 0, null, 4, 6, 1, 23, null, 0, 0, 1.0, 854490000, 854490000, 2, 2, '57643612', ''),
  -- 2026-02-0002 2026-02-19 上海联想电脑销售有限公司，付款 91,740.00，结算 2026-01-0009
  (4, '2026-02-0002', '2026-02-19', 3, '2026-02-19 11:42:35', 1, 2, '2026-02-21 15:32:15', 0, null, null, 0, null, 6, 8, 1, 16, null, 0, 0, 1.0, 917400000, 917400000, 3, 4, null, '');
insert into M_PayS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (3, 1, 1, 9, 1, 500850000),
  (3, 2, 2, 9, 2, 353640000),
  (4, 1, 1, 12, 1, 751260000),
  (4, 2, 2, 12, 2, 166140000);
-- 2026 年 3 月
insert into M_Pay(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-03-0001 2026-03-01 杭州中策物业管理有限公司，付款 28,000.00，结算 2026-02-0007
  (5, '2026-03-0001', '2026-03-01', 3, '2026-03-01 08:01:10', 1, 2, '2026-03-02 16:23:46', 0, null, null, 0, null, 1, 15, 1, 19, null, 0, 0, 1.0, 280000000, 280000000, 2, 2, '35919517', ''),
  -- 2026-03-0002 2026-03-07 温州永强五金机电有限公司，付款 64,452.00，结算 2026-02-0003
  (6, '2026-03-0002', '2026-03-07', 3, '2026-03-07 09:35:33', 1, 2, '2026-03-09 17:47:48', 0, null, null, 0, null, 4, 6, 1, 23, null, 0, 0, 1.0, 644520000, 644520000, 3, 4, null, ''),
  -- 2026-03-0003 2026-03-10 上海联想电脑销售有限公司，付款 92,502.00，结算 2026-02-0001
  (7, '2026-03-0003', '2026-03-10', 3, '2026-03-10 10:17:13', 1, 2, '2026-03-10 17:27:45', 0, null, null, 0, null, 6, 8, 1, 16, null, 0, 0, 1.0, 925020000, 925020000, 3, 4, null, ''),
  -- 2026-03-0004 2026-03-20 深圳华强电子器件有限公司，付款 111,519.00，结算 2026-02-0004
  (8, '2026-03-0004', '2026-03-20', 3, '2026-03-20 10:52:35', 1, 4, '2026-03-20 14:00:27', 0, null, null, 0, null, 6, 8, 1, 13, null, 0, 0, 1.0, 1115190000, 1115190000, 3, 4, null, ''),
  -- 2026-03-0005 2026-03-29 杭州中策物业管理有限公司，付款 28,000.00，结算 2026-03-0009
  (9, '2026-03-0005', '2026-03-29', 3, '2026-03-29 11:59:07', 1, 2, '2026-03-31 15:18:07', 0, null, null, 0, null, 1, 15, 1, 19, null, 0, 0, 1.0, 280000000, 280000000, 2, 2, '16309753', '');
insert into M_PayS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (5, 1, 1, 19, 1, 180000000),
  (5, 2, 2, 19, 2, 100000000),
  (6, 1, 1, 15, 1, 349200000),
  (6, 2, 2, 15, 2, 295320000),
  (7, 1, 1, 13, 1, 620540000),
  (7, 2, 2, 13, 2, 90630000),
  (7, 3, 3, 13, 3, 213850000),
  (8, 1, 1, 16, 1, 893190000),
  (8, 2, 2, 16, 2, 222000000),
  (9, 1, 1, 29, 1, 180000000),
  (9, 2, 2, 29, 2, 100000000);
-- 2026 年 4 月
insert into M_Pay(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-04-0001 2026-04-02 宁波北仑港物流有限公司，付款 4,110.00，结算 2026-02-0008
  (10, '2026-04-0001', '2026-04-02', 3, '2026-04-02 09:27:58', 1, 2, '2026-04-04 15:59:04', 0, null, null, 0, null, 7, 10, 1, 12, null, 0, 0, 1.0, 41100000, 41100000, 3, 7, null, ''),
  -- 2026-04-0002 2026-04-05 上海浦东星辰办公设备有限公司，付款 24,716.00，结算 2026-03-0004
  (11, '2026-04-0002', '2026-04-05', 3, '2026-04-05 09:14:02', 1, 2, '2026-04-05 14:25:21', 0, null, null, 0, null, 4, 5, 1, 4, null, 0, 0, 1.0, 247160000, 247160000, 3, 4, null, ''),
  -- 2026-04-0003 2026-04-10 苏州佳能办公设备有限公司，预付款 30,000.00
  (12, '2026-04-0003', '2026-04-10', 3, '2026-04-10 08:33:42', 1, 2, '2026-04-10 18:01:47', 0, null, null, 0, null, 6, 8, 1, 15, null, 1, 0, 1.0, 300000000, 300000000, 3, 4, null, '预付数码复合机货款'),
  -- 2026-04-0004 2026-04-10 苏州佳能办公设备有限公司，付款 124,426.00，结算 2026-03-0006
  (13, '2026-04-0004', '2026-04-10', 3, '2026-04-10 10:03:32', 1, 4, '2026-04-12 14:54:52', 0, null, null, 0, null, 6, 8, 1, 15, null, 0, 0, 1.0, 1244260000, 1244260000, 3, 7, null, ''),
  -- 2026-04-0005 2026-04-29 杭州中策物业管理有限公司，付款 28,000.00，结算 2026-04-0007
  (14, '2026-04-0005', '2026-04-29', 3, '2026-04-29 12:03:41', 1, 2, '2026-05-01 15:57:00', 0, null, null, 0, null, 1, 15, 1, 19, null, 0, 0, 1.0, 280000000, 280000000, 2, 2, '97094769', '');
insert into M_PayS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (10, 1, 1, 20, 1, 41100000),
  (11, 1, 1, 24, 1, 247160000),
  (13, 1, 1, 26, 1, 915040000),
  (13, 2, 2, 26, 2, 90870000),
  (13, 3, 3, 26, 3, 238350000),
  (14, 1, 1, 36, 1, 180000000),
  (14, 2, 2, 36, 2, 100000000);
-- 2026 年 5 月
insert into M_Pay(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-05-0001 2026-05-02 苏州佳能办公设备有限公司，付款 30,000.00，以预付款结算，结算 2026-04-0008
  (15, '2026-05-0001', '2026-05-02', 3, '2026-05-02 11:46:23', 1, 2, '2026-05-02 14:03:49', 0, null, null, 0, null, 6, 8, 1, 15, null, 0, 1, 1.0, 300000000, 300000000, null, null, null, '预付款冲抵货款'),
  -- 2026-05-0002 2026-05-07 上海联想电脑销售有限公司，付款 45,913.00，结算 2026-04-0002
  (16, '2026-05-0002', '2026-05-07', 3, '2026-05-07 10:31:59', 1, 2, '2026-05-09 18:52:26', 0, null, null, 0, null, 6, 8, 1, 16, null, 0, 0, 1.0, 459130000, 459130000, 2, 2, '34513218', ''),
  -- 2026-05-0003 2026-05-23 东莞长安电器制造有限公司，付款 89,652.00，结算 2026-03-0001
  (17, '2026-05-0003', '2026-05-23', 3, '2026-05-23 12:38:49', 1, 2, '2026-05-23 17:46:06', 0, null, null, 0, null, 6, 9, 1, 14, null, 0, 0, 1.0, 896520000, 896520000, 2, 4, null, ''),
  -- 2026-05-0004 2026-05-28 苏州佳能办公设备有限公司，付款 15,000.00，结算 2026-04-0008
  (18, '2026-05-0004', '2026-05-28', 3, '2026-05-28 08:38:52', 1, 2, '2026-05-30 16:16:44', 0, null, null, 0, null, 6, 8, 1, 15, null, 0, 0, 1.0, 150000000, 150000000, 3, 4, null, '支付余款'),
  -- 2026-05-0005 2026-05-29 杭州中策物业管理有限公司，付款 28,000.00，结算 2026-05-0008
  (19, '2026-05-0005', '2026-05-29', 3, '2026-05-29 11:06:23', 1, 2, '2026-05-29 18:15:21', 0, null, null, 0, null, 1, 15, 1, 19, null, 0, 0, 1.0, 280000000, 280000000, 2, 2, '11315685', '');
insert into M_PayS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (15, 1, 1, 37, 1, 300000000),
  (16, 1, 1, 31, 1, 459130000),
  (17, 1, 1, 21, 1, 149520000),
  (17, 2, 2, 21, 2, 747000000),
  (18, 1, 1, 37, 1, 30000000),
  (18, 2, 2, 37, 2, 120000000),
  (19, 1, 1, 45, 1, 180000000),
  (19, 2, 2, 45, 2, 100000000);
-- 2026 年 6 月
insert into M_Pay(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-06-0001 2026-06-04 温州永强五金机电有限公司，付款 91,623.00，结算 2026-05-0003
  (20, '2026-06-0001', '2026-06-04', 3, '2026-06-04 08:26:35', 1, 2, '2026-06-04 16:10:14', 0, null, null, 0, null, 4, 6, 1, 23, null, 0, 0, 1.0, 916230000, 916230000, 3, 7, null, ''),
  -- 2026-06-0002 2026-06-05 员工 陈明，付款 6,000.00，结算 2026-05-0005
  (21, '2026-06-0002', '2026-06-05', 3, '2026-06-05 09:52:35', 1, 2, '2026-06-05 14:38:11', 0, null, null, 0, null, 3, null, 0, null, 4, 0, 0, 1.0, 60000000, 60000000, 2, 7, null, '一季度销售提成'),
  -- 2026-06-0003 2026-06-20 宁波北仑港物流有限公司，付款 8,084.00，结算 2026-05-0010
  (22, '2026-06-0003', '2026-06-20', 3, '2026-06-20 08:53:57', 1, 2, '2026-06-21 14:00:49', 0, null, null, 0, null, 7, 10, 1, 12, null, 0, 0, 1.0, 80840000, 80840000, 3, 7, null, ''),
  -- 2026-06-0004 2026-06-21 东莞长安电器制造有限公司，付款 84,246.00，结算 2026-04-0001
  (23, '2026-06-0004', '2026-06-21', 3, '2026-06-21 12:15:33', 1, 2, '2026-06-23 14:46:06', 0, null, null, 0, null, 6, 9, 1, 14, null, 0, 0, 1.0, 842460000, 842460000, 2, 4, null, ''),
  -- 2026-06-0005 2026-06-22 上海浦东星辰办公设备有限公司，付款 95,440.00，结算 2026-05-0007
  (24, '2026-06-0005', '2026-06-22', 3, '2026-06-22 08:06:02', 1, 2, '2026-06-23 17:56:00', 0, null, null, 0, null, 4, 5, 1, 4, null, 0, 0, 1.0, 954400000, 954400000, 2, 2, '11187474', ''),
  -- 2026-06-0006 2026-06-29 杭州中策物业管理有限公司，付款 28,000.00，结算 2026-06-0007
  (25, '2026-06-0006', '2026-06-29', 3, '2026-06-29 09:35:48', 1, 2, '2026-07-01 15:49:19', 0, null, null, 0, null, 1, 15, 1, 19, null, 0, 0, 1.0, 280000000, 280000000, 2, 2, '84149603', '');
insert into M_PayS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (20, 1, 1, 40, 1, 814140000),
  (20, 2, 2, 40, 2, 102090000),
  (21, 1, 1, 42, 1, 60000000),
  (22, 1, 1, 47, 1, 80840000),
  (23, 1, 1, 30, 1, 388200000),
  (23, 2, 2, 30, 2, 282240000),
  (23, 3, 3, 30, 3, 172020000),
  (24, 1, 1, 44, 1, 280650000),
  (24, 2, 2, 44, 2, 673750000),
  (25, 1, 1, 54, 1, 180000000),
  (25, 2, 2, 54, 2, 100000000);
-- 2026 年 7 月
insert into M_Pay(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-07-0001 2026-07-02 苏州佳能办公设备有限公司，付款 142,534.00，结算 2026-05-0009
  (26, '2026-07-0001', '2026-07-02', 3, '2026-07-02 10:20:56', 1, 4, '2026-07-02 16:36:57', 0, null, null, 0, null, 6, 8, 1, 15, null, 0, 0, 1.0, 1425340000, 1425340000, 3, 7, null, ''),
  -- 2026-07-0002 2026-07-07 上海浦东星辰办公设备有限公司，付款 107,192.00，结算 2026-06-0002
  (27, '2026-07-0002', '2026-07-07', 3, '2026-07-07 11:56:54', 1, 4, '2026-07-08 14:54:04', 0, null, null, 0, null, 4, 5, 1, 4, null, 0, 0, 1.0, 1071920000, 1071920000, 3, 7, null, ''),
  -- 2026-07-0003 2026-07-08 深圳华强电子器件有限公司，付款 27,549.00，结算 2026-06-0001
  (28, '2026-07-0003', '2026-07-08', 3, '2026-07-08 12:42:17', 1, 2, '2026-07-10 15:25:26', 0, null, null, 0, null, 6, 8, 1, 13, null, 0, 0, 1.0, 275490000, 275490000, 3, 4, null, ''),
  -- 2026-07-0004 2026-07-22 上海联想电脑销售有限公司，付款 104,589.00，结算 2026-06-0008
  (29, '2026-07-0004', '2026-07-22', 3, '2026-07-22 08:48:54', 1, 4, '2026-07-23 18:29:35', 0, null, null, 0, null, 6, 8, 1, 16, null, 0, 0, 1.0, 1045890000, 1045890000, 3, 4, null, ''),
  -- 2026-07-0005 2026-07-29 杭州中策物业管理有限公司，付款 28,000.00，结算 2026-07-0009
  (30, '2026-07-0005', '2026-07-29', 3, '2026-07-29 08:05:37', 1, 2, '2026-07-30 15:52:10', 0, null, null, 0, null, 1, 15, 1, 19, null, 0, 0, 1.0, 280000000, 280000000, 2, 2, '74576537', '');
insert into M_PayS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (26, 1, 1, 46, 1, 759500000),
  (26, 2, 2, 46, 2, 665840000),
  (27, 1, 1, 49, 1, 831680000),
  (27, 2, 2, 49, 2, 240240000),
  (28, 1, 1, 48, 1, 131710000),
  (28, 2, 2, 48, 2, 143780000),
  (29, 1, 1, 55, 1, 638520000),
  (29, 2, 2, 55, 2, 407370000),
  (30, 1, 1, 64, 1, 180000000),
  (30, 2, 2, 64, 2, 100000000);
-- 2026 年 8 月
insert into M_Pay(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-08-0001 2026-08-04 上海联想电脑销售有限公司，付款 100,437.00，结算 2026-07-0001
  (31, '2026-08-0001', '2026-08-04', 3, '2026-08-04 09:59:45', 1, 4, '2026-08-04 18:15:33', 0, null, null, 0, null, 6, 8, 1, 16, null, 0, 0, 1.0, 1004370000, 1004370000, 2, 4, null, ''),
  -- 2026-08-0002 2026-08-12 深圳华强电子器件有限公司，付款 40,371.00，结算 2026-07-0004
  (32, '2026-08-0002', '2026-08-12', 3, '2026-08-12 11:10:51', 1, 2, '2026-08-13 17:28:16', 0, null, null, 0, null, 6, 8, 1, 13, null, 0, 0, 1.0, 403710000, 403710000, 6, 5, null, ''),
  -- 2026-08-0003 2026-08-13 上海联想电脑销售有限公司，付款 73,331.00，结算 2026-07-0008
  (33, '2026-08-0003', '2026-08-13', 3, '2026-08-13 10:08:35', 1, 2, '2026-08-15 14:24:56', 0, null, null, 0, null, 6, 8, 1, 16, null, 0, 0, 1.0, 733310000, 733310000, 3, 7, null, ''),
  -- 2026-08-0004 2026-08-29 杭州中策物业管理有限公司，付款 28,000.00，结算 2026-08-0007
  (34, '2026-08-0004', '2026-08-29', 3, '2026-08-29 08:36:13', 1, 2, '2026-08-29 14:32:50', 0, null, null, 0, null, 1, 15, 1, 19, null, 0, 0, 1.0, 280000000, 280000000, 2, 2, '90681668', '');
insert into M_PayS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (31, 1, 1, 56, 1, 339480000),
  (31, 2, 2, 56, 2, 664890000),
  (32, 1, 1, 59, 1, 233280000),
  (32, 2, 2, 59, 2, 170430000),
  (33, 1, 1, 63, 1, 558520000),
  (33, 2, 2, 63, 2, 174790000),
  (34, 1, 1, 71, 1, 180000000),
  (34, 2, 2, 71, 2, 100000000);
-- 2026 年 9 月
insert into M_Pay(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-09-0001 2026-09-05 上海联想电脑销售有限公司，付款 43,242.00，结算 2026-08-0003
  (35, '2026-09-0001', '2026-09-05', 3, '2026-09-05 08:35:38', 1, 2, '2026-09-05 16:25:26', 0, null, null, 0, null, 6, 8, 1, 16, null, 0, 0, 1.0, 432420000, 432420000, 2, 2, '45640603', ''),
  -- 2026-09-0002 2026-09-24 深圳华强电子器件有限公司，付款 110,767.00，结算 2026-08-0002、2026-09-0002
  (36, '2026-09-0002', '2026-09-24', 3, '2026-09-24 09:09:25', 1, 4, '2026-09-25 15:21:50', 0, null, null, 0, null, 6, 8, 1, 13, null, 0, 0, 1.0, 1107670000, 1107670000, 2, 4, null, ''),
  -- 2026-09-0003 2026-09-29 杭州中策物业管理有限公司，付款 28,000.00，结算 2026-09-0010
  (37, '2026-09-0003', '2026-09-29', 3, '2026-09-29 11:29:00', 1, 2, '2026-10-01 18:29:42', 0, null, null, 0, null, 1, 15, 1, 19, null, 0, 0, 1.0, 280000000, 280000000, 2, 2, '66669136', '');
insert into M_PayS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (35, 1, 1, 67, 1, 181950000),
  (35, 2, 2, 67, 2, 250470000),
  (36, 1, 1, 66, 1, 354320000),
  (36, 2, 2, 66, 2, 156990000),
  (36, 3, 3, 75, 1, 596360000),
  (37, 1, 1, 83, 1, 180000000),
  (37, 2, 2, 83, 2, 100000000);
-- 2026 年 10 月
insert into M_Pay(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-10-0001 2026-10-08 深圳华强电子器件有限公司，付款 115,444.00，结算 2026-09-0005
  (38, '2026-10-0001', '2026-10-08', 3, '2026-10-08 10:41:56', 1, 4, '2026-10-08 15:17:33', 0, null, null, 0, null, 6, 8, 1, 13, null, 0, 0, 1.0, 1154440000, 1154440000, 3, 7, null, ''),
  -- 2026-10-0002 2026-10-29 杭州中策物业管理有限公司，付款 28,000.00，结算 2026-10-0011
  (39, '2026-10-0002', '2026-10-29', 3, '2026-10-29 10:38:59', 1, 2, '2026-10-31 14:01:57', 0, null, null, 0, null, 1, 15, 1, 19, null, 0, 0, 1.0, 280000000, 280000000, 2, 2, '55898159', ''),
  -- 2026-10-0003 2026-10-30 东莞长安电器制造有限公司，付款 50,000.00，结算 2026-08-0004
  (40, '2026-10-0003', '2026-10-30', 3, '2026-10-30 11:12:23', 1, 2, '2026-10-30 15:37:09', 0, null, null, 0, null, 6, 9, 1, 14, null, 0, 0, 1.0, 500000000, 500000000, 3, 4, null, '先付一部分，余款协商延期'),
  -- 2026-10-0004 2026-10-30 东莞长安电器制造有限公司，付款 50,000.00，结算 2026-08-0004  [作废]
  (41, '2026-10-0004', '2026-10-30', 3, '2026-10-30 11:40:03', 0, null, null, 1, 0, '2026-10-30 17:16:29', 0, null, 6, 9, 1, 14, null, 0, 0, 1.0, 500000000, 500000000, 3, 4, null, '重复录入，作废');
insert into M_PayS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (38, 1, 1, 78, 1, 564120000),
  (38, 2, 2, 78, 2, 359920000),
  (38, 3, 3, 78, 3, 230400000),
  (39, 1, 1, 95, 1, 180000000),
  (39, 2, 2, 95, 2, 100000000),
  (40, 1, 1, 68, 1, 500000000),
  (41, 1, 1, 68, 1, 500000000);
-- 2026 年 11 月
insert into M_Pay(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-11-0001 2026-11-06 温州永强五金机电有限公司，付款 139,721.00，结算 2026-10-0002
  (42, '2026-11-0001', '2026-11-06', 3, '2026-11-06 10:46:03', 1, 4, '2026-11-06 14:54:02', 0, null, null, 0, null, 4, 6, 1, 23, null, 0, 0, 1.0, 1397210000, 1397210000, 2, 4, null, ''),
  -- 2026-11-0002 2026-11-08 东莞长安电器制造有限公司，付款 79,440.00，结算 2026-08-0009
  (43, '2026-11-0002', '2026-11-08', 3, '2026-11-08 10:50:55', 1, 2, '2026-11-09 15:16:39', 0, null, null, 0, null, 6, 9, 1, 14, null, 0, 0, 1.0, 794400000, 794400000, 2, 4, null, ''),
  -- 2026-11-0003 2026-11-10 杭州顺丰速运有限公司，付款 3,600.00，结算 2026-10-0001、2026-10-0004、2026-10-0008
  (44, '2026-11-0003', '2026-11-10', 3, '2026-11-10 08:07:54', 1, 2, '2026-11-10 18:36:53', 0, null, null, 0, null, 7, 10, 1, 17, null, 0, 0, 1.0, 36000000, 36000000, 2, 7, null, ''),
  -- 2026-11-0004 2026-11-10 杭州顺丰速运有限公司，付款 1,200.00，结算 2026-10-0012
  (45, '2026-11-0004', '2026-11-10', 3, '2026-11-10 09:32:06', 1, 2, '2026-11-10 16:55:50', 0, null, null, 0, null, 7, 10, 1, 17, null, 0, 0, 1.0, 12000000, 12000000, 2, 7, null, ''),
  -- 2026-11-0005 2026-11-19 上海联想电脑销售有限公司，付款 50,816.00，结算 2026-10-0006
  (46, '2026-11-0005', '2026-11-19', 3, '2026-11-19 11:54:03', 1, 2, '2026-11-20 18:23:26', 0, null, null, 0, null, 6, 8, 1, 16, null, 0, 0, 1.0, 508160000, 508160000, 3, 7, null, ''),
  -- 2026-11-0006 2026-11-21 东莞长安电器制造有限公司，付款 95,160.00，结算 2026-09-0001
  (47, '2026-11-0006', '2026-11-21', 3, '2026-11-21 11:29:19', 1, 2, '2026-11-22 15:10:08', 0, null, null, 0, null, 6, 9, 1, 14, null, 0, 0, 1.0, 951600000, 951600000, 3, 4, null, ''),
  -- 2026-11-0007 2026-11-22 苏州佳能办公设备有限公司，付款 17,520.00，结算 2026-10-0010
  (48, '2026-11-0007', '2026-11-22', 3, '2026-11-22 09:03:29', 1, 2, '2026-11-22 14:15:36', 0, null, null, 0, null, 6, 8, 1, 15, null, 0, 0, 1.0, 175200000, 175200000, 3, 7, null, ''),
  -- 2026-11-0008 2026-11-29 杭州中策物业管理有限公司，付款 28,000.00，结算 2026-11-0012
  (49, '2026-11-0008', '2026-11-29', 3, '2026-11-29 11:05:07', 1, 2, '2026-11-30 17:19:50', 0, null, null, 0, null, 1, 15, 1, 19, null, 0, 0, 1.0, 280000000, 280000000, 2, 2, '49484526', '');
insert into M_PayS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (42, 1, 1, 86, 1, 234100000),
  (42, 2, 2, 86, 2, 292680000),
  (42, 3, 3, 86, 3, 870430000),
  (43, 1, 1, 73, 1, 794400000),
  (44, 1, 1, 84, 1, 12000000),
  (44, 2, 2, 88, 1, 12000000),
  (44, 3, 3, 92, 1, 12000000),
  (45, 1, 1, 96, 1, 12000000),
  (46, 1, 1, 90, 1, 508160000),
  (47, 1, 1, 74, 1, 217920000),
  (47, 2, 2, 74, 2, 733680000),
  (48, 1, 1, 94, 1, 175200000),
  (49, 1, 1, 108, 1, 180000000),
  (49, 2, 2, 108, 2, 100000000);
-- 2026 年 12 月
insert into M_Pay(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, BillKind, UsePreFlag, Discount, TotalAmt, FactAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-12-0001 2026-12-08 上海联想电脑销售有限公司，预付款 25,000.00  [未审核]
  (50, '2026-12-0001', '2026-12-08', 3, '2026-12-08 08:40:20', 0, null, null, 0, null, null, 0, null, 6, 8, 1, 16, null, 1, 0, 1.0, 250000000, 250000000, 3, 4, null, '预付年底备货款'),
  -- 2026-12-0002 2026-12-10 杭州顺丰速运有限公司，付款 3,600.00，结算 2026-11-0002、2026-11-0005、2026-11-0007  [未审核]
  (51, '2026-12-0002', '2026-12-10', 3, '2026-12-10 12:03:02', 0, null, null, 0, null, null, 0, null, 7, 10, 1, 17, null, 0, 0, 1.0, 36000000, 36000000, 2, 7, null, ''),
  -- 2026-12-0003 2026-12-10 杭州顺丰速运有限公司，付款 2,400.00，结算 2026-11-0011、2026-11-0014  [未审核]
  (52, '2026-12-0003', '2026-12-10', 3, '2026-12-10 09:16:12', 0, null, null, 0, null, null, 0, null, 7, 10, 1, 17, null, 0, 0, 1.0, 24000000, 24000000, 2, 7, null, ''),
  -- 2026-12-0004 2026-12-11 深圳华强电子器件有限公司，付款 81,099.00，结算 2026-11-0010  [未审核]
  (53, '2026-12-0004', '2026-12-11', 3, '2026-12-11 11:51:54', 0, null, null, 0, null, null, 0, null, 6, 8, 1, 13, null, 0, 0, 1.0, 810990000, 810990000, 3, 7, null, '');
insert into M_PayS(KeyID, SecID, RowNo, RefKeyID, RefSecID, Amt) values
  (51, 1, 1, 98, 1, 12000000),
  (51, 2, 2, 101, 1, 12000000),
  (51, 3, 3, 103, 1, 12000000),
  (52, 1, 1, 107, 1, 12000000),
  (52, 2, 2, 110, 1, 12000000),
  (53, 1, 1, 106, 1, 209790000),
  (53, 2, 2, 106, 2, 601200000);

-- ---------------------------------------------------------------- 借入单 (type 50) and 还出单 (type 55, lines M_BRepayS)
-- FnshAmt of a borrowing (lending) is the sum of the repayment lines of bills that are
-- not voided; the triggers keep it.
insert into M_Borrow(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, ItemID, Brief, TotalAmt, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-02-0001 2026-02-10 杭州银行科技支行，借入 500,000.00，还款期限 2026-08-10
  (1, '2026-02-0001', '2026-02-10', 3, '2026-02-10 08:57:07', 1, 4, '2026-02-11 16:43:20', 0, null, null, 0, null, 2, 2, 1, 22, null, 21, '流动资金贷款，年利率4.35%', 5000000000, '2026-08-10', 2, 4, null, '借款合同 HZB-2026-0118'),
  -- 2026-07-0001 2026-07-01 杭州银行科技支行，借入 300,000.00，还款期限 2027-01-01
  (2, '2026-07-0001', '2026-07-01', 3, '2026-07-01 11:33:47', 1, 4, '2026-07-01 16:42:10', 0, null, null, 0, null, 2, 2, 1, 22, null, 21, '流动资金贷款，年利率4.20%', 3000000000, '2027-01-01', 2, 4, null, '借款合同 HZB-2026-0731'),
  -- 2026-09-0001 2026-09-15 员工 赵强，借入 50,000.00，还款期限 2026-11-15
  (3, '2026-09-0001', '2026-09-15', 3, '2026-09-15 08:12:23', 1, 4, '2026-09-16 15:44:50', 0, null, null, 0, null, 1, 1, 0, null, 1, 21, '总经理个人借款给公司周转', 500000000, '2026-11-15', 2, 7, null, '无息'),
  -- 2026-12-0001 2026-12-08 上海浦东星辰办公设备有限公司，借入 80,000.00，还款期限 2027-03-08  [未审核]
  (4, '2026-12-0001', '2026-12-08', 3, '2026-12-08 10:28:55', 0, null, null, 0, null, null, 0, null, 1, 1, 1, 4, null, 21, '向浦东星辰临时拆借', 800000000, '2027-03-08', 3, 4, null, '年底备货资金');
insert into M_BRepay(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-05-0001 2026-05-10 杭州银行科技支行，还款 200,000.00，还 2026-02-0001
  (1, '2026-05-0001', '2026-05-10', 3, '2026-05-10 12:39:17', 1, 4, '2026-05-12 16:34:52', 0, null, null, 0, null, 2, 2, 1, 22, null, 2000000000, 2, 4, null, '提前归还部分贷款'),
  -- 2026-08-0001 2026-08-08 杭州银行科技支行，还款 300,000.00，还 2026-02-0001
  (2, '2026-08-0001', '2026-08-08', 3, '2026-08-08 10:15:54', 1, 4, '2026-08-08 15:09:42', 0, null, null, 0, null, 2, 2, 1, 22, null, 3000000000, 2, 4, null, '贷款到期归还'),
  -- 2026-10-0001 2026-10-15 杭州银行科技支行，还款 100,000.00，还 2026-07-0001
  (3, '2026-10-0001', '2026-10-15', 3, '2026-10-15 12:22:51', 1, 4, '2026-10-15 17:15:19', 0, null, null, 0, null, 2, 2, 1, 22, null, 1000000000, 2, 4, null, ''),
  -- 2026-12-0001 2026-12-10 杭州银行科技支行，还款 50,000.00，还 2026-07-0001  [未审核]
  (4, '2026-12-0001', '2026-12-10', 3, '2026-12-10 08:13:12', 0, null, null, 0, null, null, 0, null, 2, 2, 1, 22, null, 500000000, 2, 4, null, '');
insert into M_BRepayS(KeyID, SecID, RowNo, RefKeyID, Amt) values
  (1, 1, 1, 1, 2000000000),
  (2, 1, 1, 1, 3000000000),
  (3, 1, 1, 2, 1000000000),
  (4, 1, 1, 2, 500000000);

-- ---------------------------------------------------------------- 借出单 (type 60) and 还入单 (type 65, lines M_LRepayS)
insert into M_Lend(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, ItemID, Brief, TotalAmt, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-03-0001 2026-03-05 杭州宏达贸易有限公司，借出 100,000.00，还款期限 2026-09-05
  (1, '2026-03-0001', '2026-03-05', 3, '2026-03-05 08:01:28', 1, 4, '2026-03-05 14:23:53', 0, null, null, 0, null, 1, 1, 1, 24, null, 21, '借给宏达贸易周转', 1000000000, '2026-09-05', 2, 2, '20761153', '借款协议，年利率5%，利息另行结算'),
  -- 2026-08-0001 2026-08-20 温州永强五金机电有限公司，借出 60,000.00，还款期限 2026-11-20
  (2, '2026-08-0001', '2026-08-20', 3, '2026-08-20 09:26:20', 1, 4, '2026-08-20 18:51:03', 0, null, null, 0, null, 4, 6, 1, 23, null, 21, '借给永强五金临时周转', 600000000, '2026-11-20', 3, 4, null, ''),
  -- 2026-11-0001 2026-11-02 员工 孙涛，借出 20,000.00，还款期限 2027-05-02
  (3, '2026-11-0001', '2026-11-02', 3, '2026-11-02 11:04:07', 1, 4, '2026-11-03 14:47:24', 0, null, null, 0, null, 7, null, 0, null, 10, 21, '员工购房借款', 200000000, '2027-05-02', 2, 7, null, '每月从工资中扣还'),
  -- 2026-12-0001 2026-12-11 宁波甬信电子科技有限公司，借出 30,000.00，还款期限 2027-02-11  [未审核]
  (4, '2026-12-0001', '2026-12-11', 3, '2026-12-11 10:44:49', 0, null, null, 0, null, null, 0, null, 4, 6, 1, 2, null, 21, '借给甬信电子', 300000000, '2027-02-11', 2, 4, null, '待总经理审批');
insert into M_LRepay(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, OuterFlag, TraderID, EmpID, TotalAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-06-0001 2026-06-05 杭州宏达贸易有限公司，还款 40,000.00，还 2026-03-0001
  (1, '2026-06-0001', '2026-06-05', 3, '2026-06-05 10:11:22', 1, 2, '2026-06-05 15:24:01', 0, null, null, 0, null, 1, 1, 1, 24, null, 400000000, 2, 4, null, ''),
  -- 2026-09-0001 2026-09-03 杭州宏达贸易有限公司，还款 60,000.00，还 2026-03-0001
  (2, '2026-09-0001', '2026-09-03', 3, '2026-09-03 12:11:59', 1, 2, '2026-09-04 17:38:03', 0, null, null, 0, null, 1, 1, 1, 24, null, 600000000, 2, 4, null, '还清借款'),
  -- 2026-11-0001 2026-11-18 温州永强五金机电有限公司，还款 20,000.00，还 2026-08-0001
  (3, '2026-11-0001', '2026-11-18', 3, '2026-11-18 12:39:43', 1, 2, '2026-11-18 17:46:28', 0, null, null, 0, null, 4, 6, 1, 23, null, 200000000, 3, 4, null, '余款承诺年底前归还'),
  -- 2026-12-0001 2026-12-10 员工 孙涛，还款 2,000.00，还 2026-11-0001  [未审核]
  (4, '2026-12-0001', '2026-12-10', 3, '2026-12-10 11:44:07', 0, null, null, 0, null, null, 0, null, 7, null, 0, null, 10, 20000000, 1, 1, null, '11月工资扣还');
insert into M_LRepayS(KeyID, SecID, RowNo, RefKeyID, Amt) values
  (1, 1, 1, 1, 400000000),
  (2, 1, 1, 1, 600000000),
  (3, 1, 1, 2, 200000000),
  (4, 1, 1, 3, 20000000);

-- ---------------------------------------------------------------- 账户转账 (type 70)

insert into M_Transfer(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, TotalAmt, OutAccID, InAccID, SettleID, CheckNo, Remark) values
  -- 2026-01-0001 2026-01-05 工行基本户 -> 库存现金 10,000.00
  (1, '2026-01-0001', '2026-01-05', 3, '2026-01-05 08:13:44', 1, 2, '2026-01-07 16:38:45', 0, null, null, 0, null, 2, 3, 100000000, 2, 1, 3, '29411545', '提取备用金'),
  -- 2026-02-0001 2026-02-26 支付宝企业账户 -> 工行基本户 20,000.00
  (2, '2026-02-0001', '2026-02-26', 3, '2026-02-26 10:40:46', 1, 2, '2026-02-27 14:52:14', 0, null, null, 0, null, 2, 3, 200000000, 5, 2, 8, null, '支付宝余额提现'),
  -- 2026-03-0001 2026-03-05 工行基本户 -> 库存现金 10,000.00
  (3, '2026-03-0001', '2026-03-05', 3, '2026-03-05 09:32:04', 1, 2, '2026-03-06 17:37:54', 0, null, null, 0, null, 2, 3, 100000000, 2, 1, 3, '48232346', '提取备用金'),
  -- 2026-03-0002 2026-03-16 工行基本户 -> 建行一般户 100,000.00
  (4, '2026-03-0002', '2026-03-16', 3, '2026-03-16 09:40:54', 1, 4, '2026-03-17 15:47:34', 0, null, null, 0, null, 2, 3, 1000000000, 2, 3, 7, null, '补充采购户资金'),
  -- 2026-03-0003 2026-03-26 库存现金 -> 工行基本户 20,000.00
  (5, '2026-03-0003', '2026-03-26', 3, '2026-03-26 12:59:51', 1, 2, '2026-03-27 16:56:43', 0, null, null, 0, null, 2, 3, 200000000, 1, 2, 1, null, '多余现金存入银行'),
  -- 2026-03-0004 2026-03-26 招行结算户 -> 工行基本户 310,000.00
  (6, '2026-03-0004', '2026-03-26', 3, '2026-03-26 11:24:32', 1, 4, '2026-03-26 16:07:52', 0, null, null, 0, null, 2, 3, 3100000000, 4, 2, 7, null, '华南回款归集至基本户'),
  -- 2026-04-0001 2026-04-09 工行基本户 -> 建行一般户 200,000.00
  (7, '2026-04-0001', '2026-04-09', 3, '2026-04-09 11:25:15', 1, 4, '2026-04-10 18:02:03', 0, null, null, 0, null, 2, 3, 2000000000, 2, 3, 7, null, '补充采购户资金'),
  -- 2026-04-0002 2026-04-20 工行基本户 -> 银行汇票存款 40,000.00
  (8, '2026-04-0002', '2026-04-20', 3, '2026-04-20 08:02:46', 1, 2, '2026-04-21 18:58:10', 0, null, null, 0, null, 2, 3, 400000000, 2, 6, 5, null, '申请银行汇票'),
  -- 2026-04-0003 2026-04-26 支付宝企业账户 -> 工行基本户 20,000.00
  (9, '2026-04-0003', '2026-04-26', 3, '2026-04-26 08:36:59', 1, 2, '2026-04-26 16:07:20', 0, null, null, 0, null, 2, 3, 200000000, 5, 2, 8, null, '支付宝余额提现'),
  -- 2026-05-0001 2026-05-05 工行基本户 -> 库存现金 10,000.00
  (10, '2026-05-0001', '2026-05-05', 3, '2026-05-05 08:46:53', 1, 2, '2026-05-05 17:14:07', 0, null, null, 0, null, 2, 3, 100000000, 2, 1, 3, '44267946', '提取备用金'),
  -- 2026-05-0002 2026-05-06 工行基本户 -> 建行一般户 100,000.00  [作废]
  (11, '2026-05-0002', '2026-05-06', 3, '2026-05-06 09:55:27', 0, null, null, 1, 0, '2026-05-06 15:12:40', 0, null, 2, 3, 1000000000, 2, 3, 7, null, '与03-16转账重复，作废'),
  -- 2026-05-0003 2026-05-26 招行结算户 -> 工行基本户 240,000.00
  (12, '2026-05-0003', '2026-05-26', 3, '2026-05-26 09:37:29', 1, 4, '2026-05-26 15:55:39', 0, null, null, 0, null, 2, 3, 2400000000, 4, 2, 7, null, '华南回款归集至基本户'),
  -- 2026-06-0001 2026-06-26 支付宝企业账户 -> 工行基本户 30,000.00
  (13, '2026-06-0001', '2026-06-26', 3, '2026-06-26 08:30:17', 1, 2, '2026-06-26 14:19:14', 0, null, null, 0, null, 2, 3, 300000000, 5, 2, 8, null, '支付宝余额提现'),
  -- 2026-07-0001 2026-07-05 工行基本户 -> 库存现金 10,000.00
  (14, '2026-07-0001', '2026-07-05', 3, '2026-07-05 09:06:31', 1, 2, '2026-07-07 18:45:40', 0, null, null, 0, null, 2, 3, 100000000, 2, 1, 3, '27579096', '提取备用金'),
  -- 2026-07-0002 2026-07-07 工行基本户 -> 建行一般户 100,000.00
  (15, '2026-07-0002', '2026-07-07', 3, '2026-07-07 12:43:53', 1, 4, '2026-07-07 15:37:26', 0, null, null, 0, null, 2, 3, 1000000000, 2, 3, 7, null, '补充采购户资金'),
  -- 2026-08-0001 2026-08-19 工行基本户 -> 建行一般户 150,000.00
  (16, '2026-08-0001', '2026-08-19', 3, '2026-08-19 09:32:43', 1, 4, '2026-08-20 17:30:02', 0, null, null, 0, null, 2, 3, 1500000000, 2, 3, 7, null, '补充采购户资金'),
  -- 2026-08-0002 2026-08-26 支付宝企业账户 -> 工行基本户 30,000.00
  (17, '2026-08-0002', '2026-08-26', 3, '2026-08-26 10:42:04', 1, 2, '2026-08-28 15:52:44', 0, null, null, 0, null, 2, 3, 300000000, 5, 2, 8, null, '支付宝余额提现'),
  -- 2026-09-0001 2026-09-05 工行基本户 -> 库存现金 10,000.00
  (18, '2026-09-0001', '2026-09-05', 3, '2026-09-05 08:29:29', 1, 2, '2026-09-06 14:59:53', 0, null, null, 0, null, 2, 3, 100000000, 2, 1, 3, '13846240', '提取备用金'),
  -- 2026-10-0001 2026-10-26 招行结算户 -> 工行基本户 310,000.00
  (19, '2026-10-0001', '2026-10-26', 3, '2026-10-26 12:55:26', 1, 4, '2026-10-28 15:14:21', 0, null, null, 0, null, 2, 3, 3100000000, 4, 2, 7, null, '华南回款归集至基本户'),
  -- 2026-10-0002 2026-10-26 支付宝企业账户 -> 工行基本户 30,000.00
  (20, '2026-10-0002', '2026-10-26', 3, '2026-10-26 09:18:20', 1, 2, '2026-10-27 14:01:36', 0, null, null, 0, null, 2, 3, 300000000, 5, 2, 8, null, '支付宝余额提现'),
  -- 2026-11-0001 2026-11-05 工行基本户 -> 库存现金 10,000.00
  (21, '2026-11-0001', '2026-11-05', 3, '2026-11-05 10:28:35', 1, 2, '2026-11-07 15:15:46', 0, null, null, 0, null, 2, 3, 100000000, 2, 1, 3, '96485350', '提取备用金'),
  -- 2026-11-0002 2026-11-26 库存现金 -> 工行基本户 40,000.00
  (22, '2026-11-0002', '2026-11-26', 3, '2026-11-26 11:53:48', 1, 2, '2026-11-28 16:07:52', 0, null, null, 0, null, 2, 3, 400000000, 1, 2, 1, null, '多余现金存入银行'),
  -- 2026-12-0001 2026-12-06 支付宝企业账户 -> 工行基本户 40,000.00
  (23, '2026-12-0001', '2026-12-06', 3, '2026-12-06 09:30:34', 1, 2, '2026-12-06 15:29:09', 0, null, null, 0, null, 2, 3, 400000000, 5, 2, 8, null, '支付宝余额提现'),
  -- 2026-12-0002 2026-12-10 工行基本户 -> 建行一般户 80,000.00  [未审核]
  (24, '2026-12-0002', '2026-12-10', 3, '2026-12-10 08:16:27', 0, null, null, 0, null, null, 0, null, 2, 3, 800000000, 2, 3, 7, null, '年底集中采购付款');

-- ---------------------------------------------------------------- 备用金暂支 (type 80)
-- FnshAmt is kept by the triggers from the M_ReimSB lines of reimbursements not voided.

insert into M_Loan(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, EmpID, ItemID, Brief, TotalAmt, DueDate, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-01-0001 2026-01-08 员工 刘洋，暂支 5,000.00，还款期限 2026-02-08
  (1, '2026-01-0001', '2026-01-08', 3, '2026-01-08 11:31:33', 1, 2, '2026-01-08 17:50:18', 0, null, null, 0, null, 4, 5, 5, 22, '宁波、温州客户拜访差旅借款', 50000000, '2026-02-08', 1, 1, null, ''),
  -- 2026-02-0001 2026-02-15 员工 周杰，暂支 8,000.00，还款期限 2026-03-31
  (2, '2026-02-0001', '2026-02-15', 3, '2026-02-15 10:39:30', 1, 2, '2026-02-16 14:38:57', 0, null, null, 0, null, 6, 8, 8, 22, '深圳、东莞供应商考察借款', 80000000, '2026-03-31', 2, 7, null, ''),
  -- 2026-04-0001 2026-04-12 员工 黄丽，暂支 6,000.00，还款期限 2026-05-31
  (3, '2026-04-0001', '2026-04-12', 3, '2026-04-12 12:51:58', 1, 2, '2026-04-13 14:24:40', 0, null, null, 0, null, 5, 7, 7, 22, '广州展会差旅借款', 60000000, '2026-05-31', 1, 1, null, '华南市场开拓'),
  -- 2026-06-0001 2026-06-03 员工 张伟，暂支 3,000.00，还款期限 2026-06-30
  (4, '2026-06-0001', '2026-06-03', 3, '2026-06-03 09:09:13', 1, 2, '2026-06-04 17:13:29', 0, null, null, 0, null, 4, 6, 6, 22, '苏州客户回访借款', 30000000, '2026-06-30', 1, 1, null, ''),
  -- 2026-07-0001 2026-07-10 员工 马超，暂支 10,000.00，还款期限 2026-08-31
  (5, '2026-07-0001', '2026-07-10', 3, '2026-07-10 12:35:40', 1, 2, '2026-07-11 15:34:32', 0, null, null, 0, null, 8, 12, 12, 22, '西湖区政府项目现场安装借款', 100000000, '2026-08-31', 2, 7, null, '工程项目'),
  -- 2026-09-0001 2026-09-01 员工 吴敏，暂支 4,000.00，还款期限 2026-10-15
  (6, '2026-09-0001', '2026-09-01', 3, '2026-09-01 12:57:10', 1, 2, '2026-09-02 16:03:23', 0, null, null, 0, null, 6, 9, 9, 22, '华强北采购差旅借款', 40000000, '2026-10-15', 1, 1, null, ''),
  -- 2026-10-0001 2026-10-20 员工 刘洋，暂支 5,000.00，还款期限 2026-11-30
  (7, '2026-10-0001', '2026-10-20', 3, '2026-10-20 10:32:18', 1, 2, '2026-10-21 14:03:32', 0, null, null, 0, null, 4, 5, 5, 22, '双十一期间客户巡访借款', 50000000, '2026-11-30', 1, 1, null, ''),
  -- 2026-11-0001 2026-11-16 员工 陈明，暂支 8,000.00，还款期限 2026-12-31
  (8, '2026-11-0001', '2026-11-16', 3, '2026-11-16 11:19:20', 1, 2, '2026-11-17 17:20:04', 0, null, null, 0, null, 3, 4, 4, 22, '北京、南京年终客户拜访借款', 80000000, '2026-12-31', 2, 7, null, ''),
  -- 2026-12-0001 2026-12-03 员工 张伟，暂支 3,000.00，还款期限 2027-01-03
  (9, '2026-12-0001', '2026-12-03', 3, '2026-12-03 12:59:35', 1, 2, '2026-12-04 16:50:34', 0, null, null, 0, null, 4, 6, 6, 22, '嘉兴、湖州客户拜访借款', 30000000, '2027-01-03', 1, 1, null, ''),
  -- 2026-12-0002 2026-12-10 员工 黄丽，暂支 2,000.00，还款期限 2026-12-31  [未审核]
  (10, '2026-12-0002', '2026-12-10', 3, '2026-12-10 12:49:31', 0, null, null, 0, null, null, 0, null, 5, 7, 7, 22, '广州客户对账差旅借款', 20000000, '2026-12-31', 1, 1, null, '');

-- ---------------------------------------------------------------- 报销结算 (type 90)
-- ReimAmt = sum of the expense lines (M_ReimSA), RepayAmt = sum of the advances cleared
-- (M_ReimSB), TotalAmt = ReimAmt - RepayAmt (negative: the employee pays back).
insert into M_Reim(KeyID, BillCode, BillDate, ModiOpID, SaveTime, AudiFlag, AudiOpID, AudiDate, VoidFlag, VoidOpID, VoidDate, RedFlag, RedKeyID, DeptID, RepID, EmpID, ReimAmt, RepayAmt, TotalAmt, AccountID, SettleID, CheckNo, Remark) values
  -- 2026-01-0001 2026-01-25 员工 刘洋，报销 4,050.00，冲备用金 4,050.00（2026-01-0001），实报 0.00
  (1, '2026-01-0001', '2026-01-25', 3, '2026-01-25 12:00:54', 1, 2, '2026-01-27 16:44:50', 0, null, null, 0, null, 4, 5, 5, 40500000, 40500000, 0, 1, 1, null, '冲备用金4050元'),
  -- 2026-02-0001 2026-02-06 员工 刘洋，报销 0.00，冲备用金 950.00（2026-01-0001），实报 -950.00
  (2, '2026-02-0001', '2026-02-06', 3, '2026-02-06 11:14:14', 1, 2, '2026-02-06 18:31:27', 0, null, null, 0, null, 4, 5, 5, 0, 9500000, -9500000, 1, 1, null, '交回备用金余款950元'),
  -- 2026-03-0001 2026-03-10 员工 周杰，报销 9,260.00，冲备用金 8,000.00（2026-02-0001），实报 1,260.00
  (3, '2026-03-0001', '2026-03-10', 3, '2026-03-10 12:31:17', 1, 2, '2026-03-11 18:47:36', 0, null, null, 0, null, 6, 8, 8, 92600000, 80000000, 12600000, 2, 7, null, '多出部分1260元转账补付'),
  -- 2026-05-0001 2026-05-20 员工 黄丽，报销 3,880.00，冲备用金 3,880.00（2026-04-0001），实报 0.00
  (4, '2026-05-0001', '2026-05-20', 3, '2026-05-20 08:35:44', 1, 2, '2026-05-21 14:48:13', 0, null, null, 0, null, 5, 7, 7, 38800000, 38800000, 0, 1, 1, null, '余款待下次出差使用'),
  -- 2026-06-0001 2026-06-22 员工 张伟，报销 3,000.00，冲备用金 3,000.00（2026-06-0001），实报 0.00
  (5, '2026-06-0001', '2026-06-22', 3, '2026-06-22 09:26:58', 1, 2, '2026-06-22 16:44:39', 0, null, null, 0, null, 4, 6, 6, 30000000, 30000000, 0, 1, 1, null, ''),
  -- 2026-06-0002 2026-06-28 员工 林静，报销 560.00，实报 560.00
  (6, '2026-06-0002', '2026-06-28', 3, '2026-06-28 12:29:40', 1, 2, '2026-06-28 18:14:32', 0, null, null, 0, null, 8, 13, 13, 5600000, 0, 5600000, 1, 1, null, ''),
  -- 2026-08-0001 2026-08-25 员工 马超，报销 7,600.00，冲备用金 7,600.00（2026-07-0001），实报 0.00
  (7, '2026-08-0001', '2026-08-25', 3, '2026-08-25 11:23:36', 1, 2, '2026-08-26 14:45:03', 0, null, null, 0, null, 8, 12, 12, 76000000, 76000000, 0, 1, 1, null, ''),
  -- 2026-09-0001 2026-09-05 员工 马超，报销 0.00，冲备用金 2,400.00（2026-07-0001），实报 -2,400.00  [作废]
  (8, '2026-09-0001', '2026-09-05', 3, '2026-09-05 10:07:26', 0, null, null, 1, 0, '2026-09-05 10:25:31', 0, null, 8, 12, 12, 0, 24000000, -24000000, 1, 1, null, '员工未交回现金，误录，作废'),
  -- 2026-09-0002 2026-09-28 员工 钱雨，报销 2,600.00，实报 2,600.00
  (9, '2026-09-0002', '2026-09-28', 3, '2026-09-28 08:56:09', 1, 2, '2026-09-30 14:45:31', 0, null, null, 0, null, 1, 15, 15, 26000000, 0, 26000000, 2, 7, null, ''),
  -- 2026-10-0001 2026-10-12 员工 吴敏，报销 4,000.00，冲备用金 4,000.00（2026-09-0001），实报 0.00
  (10, '2026-10-0001', '2026-10-12', 3, '2026-10-12 09:14:34', 1, 2, '2026-10-13 15:28:42', 0, null, null, 0, null, 6, 9, 9, 40000000, 40000000, 0, 1, 1, null, ''),
  -- 2026-11-0001 2026-11-05 员工 赵强，报销 4,380.00，实报 4,380.00
  (11, '2026-11-0001', '2026-11-05', 3, '2026-11-05 09:49:05', 1, 2, '2026-11-06 14:32:33', 0, null, null, 0, null, 1, 1, 1, 43800000, 0, 43800000, 2, 7, null, ''),
  -- 2026-12-0001 2026-12-08 员工 陈明，报销 5,230.00，冲备用金 5,000.00（2026-11-0001），实报 230.00  [未审核]
  (12, '2026-12-0001', '2026-12-08', 3, '2026-12-08 12:40:40', 0, null, null, 0, null, null, 0, null, 3, 4, 4, 52300000, 50000000, 2300000, 1, 1, null, '其余备用金下次报销时冲抵'),
  -- 2026-12-0002 2026-12-09 员工 孙涛，报销 780.00，实报 780.00  [未审核]
  (13, '2026-12-0002', '2026-12-09', 3, '2026-12-09 12:04:50', 0, null, null, 0, null, null, 0, null, 7, 10, 10, 7800000, 0, 7800000, 1, 1, null, '');
insert into M_ReimSA(KeyID, SecID, RowNo, ItemID, Brief, Amt, ObjectTpID, ObjectID) values
  (1, 1, 1, 12, '宁波、温州出差交通住宿', 32000000, null, null),
  (1, 2, 2, 13, '客户招待餐费', 8500000, null, null),
  (3, 1, 1, 12, '深圳、东莞往返机票及住宿', 64200000, null, null),
  (3, 2, 2, 9, '样品快递费', 10000000, null, null),
  (3, 3, 3, 13, '供应商宴请', 18400000, null, null),
  (4, 1, 1, 12, '广州展会交通住宿', 29800000, 1, 7),
  (4, 2, 2, 13, '展会期间客户招待', 9000000, 1, 7),
  (5, 1, 1, 12, '苏州往返高铁及住宿', 17600000, null, null),
  (5, 2, 2, 13, '客户招待', 12400000, null, null),
  (6, 1, 1, 11, '外勤手机话费补贴', 3000000, null, null),
  (6, 2, 2, 10, '维修工具', 2600000, 3, 5),
  (7, 1, 1, 12, '安装现场交通及工作餐', 36000000, 2, 1),
  (7, 2, 2, 8, '现场采购线缆及辅材', 40000000, 2, 1),
  (9, 1, 1, 10, '中秋节员工慰问品', 26000000, null, null),
  (10, 1, 1, 12, '深圳出差交通住宿', 27600000, null, null),
  (10, 2, 2, 9, '样品寄回运费', 12400000, null, null),
  (11, 1, 1, 13, '重要客户招待', 32000000, null, null),
  (11, 2, 2, 12, '上海出差', 11800000, null, null),
  (12, 1, 1, 12, '北京、南京往返机票及住宿', 43800000, null, null),
  (12, 2, 2, 13, '客户年终答谢宴', 8500000, null, null),
  (13, 1, 1, 10, '仓库货架标签及打包耗材', 7800000, 3, 5);
insert into M_ReimSB(KeyID, SecID, RowNo, RefKeyID, Amt) values
  (1, 1, 1, 1, 40500000),
  (2, 1, 1, 1, 9500000),
  (3, 1, 1, 2, 80000000),
  (4, 1, 1, 3, 38800000),
  (5, 1, 1, 4, 30000000),
  (7, 1, 1, 5, 76000000),
  (8, 1, 1, 5, 24000000),
  (10, 1, 1, 6, 40000000),
  (12, 1, 1, 8, 50000000);

-- ---------------------------------------------------------------- contact records
-- UseTime in hours; RecontactDate when to call again.
insert into T_Contact(KeyID, TraderID, ContactDate, LinkMan, Name, Describe, UseTime, RecontactDate, Closed) values
  (1, 1, '2026-01-12', '沈建国', '年度经销合同续签', '商谈2026年经销合同，年度目标300万元，账期维持30天。', 2.0, '2026-02-10', 0),
  (2, 11, '2026-03-02', '褚燕', '办公设备采购项目招标', '领取招标文件，项目预算约45万元，分两批交货。', 3.5, '2026-03-20', 0),
  (3, 5, '2026-06-22', '吴志刚', '催收逾期货款', '对方称资金紧张，承诺7月中旬先付2万元，余款分期支付。', 1.0, '2026-07-15', 0),
  (4, 15, '2026-04-08', '唐建', '采购数码复合机', '对方要求预付30000元后安排发货。', 0.5, null, 0),
  (5, 9, '2026-05-26', '赵雪', '笔记本电脑批量订单', '客户同意先预付5万元货款，6月中旬发货。', 1.5, '2026-06-15', 0),
  (6, 10, '2026-02-24', '方建平', '设备维保合同', '签订一年期维保合同，每月8000元，每月15日开票。', 2.0, '2027-01-20', 0),
  (7, 3, '2026-09-10', '林晓东', '逾期货款对账', '核对4至8月往来，对方确认欠款，分两期支付。', 1.0, '2026-12-15', 0),
  (8, 7, '2026-11-20', '梁志伟', '明年春节备货', '客户下单会议平板及耗材，预付订金2万元。', 1.0, '2026-12-18', 0),
  (9, 23, '2026-11-16', '潘成', '借款归还计划', '对方先还2万元，余款4万元承诺年底前归还。', 0.5, '2026-12-20', 0),
  (10, 14, '2026-10-22', '莫少华', '付款延期协商', '因资金安排，11月货款延期20天支付，对方同意。', 0.5, null, 0),
  (11, 6, '2026-12-07', '钱丽娟', '会议平板订单', '客户确认订购会议平板5台，将预付订金。', 1.0, '2026-12-14', 0),
  (12, 25, '2026-02-28', '骆荣盛', '终止合作', '对方转行，结清货款后停止往来。', 0.5, null, 1);

-- ---------------------------------------------------------------- memo reminders
-- RemindFlag 0 on RemindDate, 1 weekly on WDay (1 Monday .. 7 Sunday), 2 monthly on MDay;
-- DayQty days of advance notice; PrivateFlag 1 = only for RemindOpID.
insert into T_Remind(KeyID, Name, RemindFlag, RemindDate, WDay, MDay, DayQty, PrivateFlag, RemindOpID, Remark, Closed) values
  (1, '年度审计资料准备', 0, '2026-12-20', null, null, 7, 0, 2, '整理全年凭证、银行对账单及往来对账函，交会计师事务所', 0),
  (2, '续签办公室及仓库租赁合同', 0, '2026-12-15', null, null, 5, 0, 4, '现合同2027年2月到期，提前与中策物业谈判', 0),
  (3, '上半年财务报表报送', 0, '2026-07-15', null, null, 5, 0, 2, '报送税务及工商年报系统', 0),
  (4, '核对银行存款日记账', 1, null, 5, null, 0, 1, 3, '每周五下班前与网银余额核对', 0),
  (5, '销售例会通报回款情况', 1, null, 1, null, 1, 0, 1, '周一上午销售例会，通报逾期应收款', 0),
  (6, '申报缴纳增值税及附加', 2, null, null, 15, 3, 0, 2, '季度申报月的15日前完成申报', 0),
  (7, '支付办公室及仓库房租', 2, null, null, 25, 2, 0, 3, '转账支票支付中策物业', 0),
  (8, '仓库月末盘点', 2, null, null, 28, 0, 0, 1, '盘点改为季度进行，暂停', 1);

